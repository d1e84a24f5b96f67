"""Level 4, "Oasis Springs": what moves in the desert, the last level that teaches.
`python3 tools/mapgen/mapgen.py 4` writes assets/Maps/Level4.tmx.

Main ground on row 11, play in rows 3-14. New here, one at a time: spikes, the hopping frog, a
lift that carries the player up to a shelf, platforms that fall once touched (first over the
floor, then over water), the vertical bird that swoops up and down, a trampoline and the flying
fish, which hops like the frog but farther and higher. The gaps
stay at 5 and the steps at 2; what the lifts and the trampoline reach is a shelf of coins, never
the only way.

Sections, left to right:
  0-13    Start: flat sand, coins.
  14-21   The first spikes, two wide, on flat ground.
  22-29   The first frog, hopping in place on open ground.
  30-45   A lift up to a shelf of coins, a worm under it.
  46-55   Bricks with a mushroom over the floor, a step beside them.
  56-72   A gentle dune with spikes on its top; the checkpoint.
  73-88   Falling platforms as stairs over the floor, up to a row of coins; a worm under them.
  89-99   The first vertical bird, over flat ground with coins under it; a snail.
  100-113 A trampoline up to a high shelf of coins; the first flying fish.
  114-135 A frog on a mesa; a water hole with a falling platform over it.
  136-173 A crab, a steep dune, spikes, a last gap, the castle; a barrier at the screen's
          right edge stops the camera, a cliff the player.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_CACTI  # noqa: E402

W, H, R = 174, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "desert", "Tileset_1.png")
    L.properties.update(name="Oasis Springs", countdown=170)
    L.ground(0, 173, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # The first spikes
    L.spikes(17, 18, R - 1)
    L.coin_arc(15, 20, R - 2, 2)

    # The first frog
    L.enemy(26, R - 1, "frog")

    # A lift up to a shelf
    L.platform("vertical", 32, R - 1)
    L.ledge(35, 42, R - 5)
    L.coin_row(35, 42, R - 6)
    L.enemy(45, R - 1, "worm")

    # Bricks with a mushroom
    L.ground(47, 48, R - 2)  # a jump from its top reaches what the blocks let out
    L.brick(50, R - 4, 2)
    L.bonus(51, R - 4, "mush")
    L.brick(52, R - 4, 2, "coin")
    L.brick(53, R - 4, 2)

    # A gentle dune with spikes on top, the checkpoint
    L.slope(57, R, 2, up=True, gentle=True)
    L.ground(61, 67, R - 2)
    L.slope(68, R, 2, up=False)
    L.spikes(63, 64, R - 3)
    L.coin_arc(61, 66, R - 4, 2)
    L.checkpoint(72, R - 1)
    L.enemy(75, R - 1, "worm")

    # Falling platforms as stairs over the floor
    for i, c in enumerate((76, 80, 84)):
        L.platform("gravity", c, R - 2 - 2 * i)
    L.coin_row(84, 87, R - 7)

    # The first vertical bird
    L.enemy(94, R - 4, "vbird")
    L.coin_row(92, 96, R - 1)

    # A trampoline up to a high shelf
    L.enemy(99, R - 1, "snail")
    L.trampoline(103, R - 1)
    L.ledge(105, 111, R - 6)
    L.coin_row(105, 111, R - 7)

    # The first flying fish, hopping on the flat before the mesa
    L.enemy(113, R - 1, "ffish")

    # A frog on a mesa, a falling platform over water
    L.ground(116, 123, R - 2)
    L.enemy(121, R - 3, "frog")
    L.pool(128, 132, R)
    L.platform("gravity", 129, R - 2)
    L.coin_arc(126, 134, R - 3, 3)

    # A steep dune, spikes, a last gap, the castle
    L.enemy(136, R - 1, "crab")
    L.slope(138, R, 3, up=True)
    L.ground(141, 143, R - 3)
    L.slope(144, R, 3, up=False)
    L.coin_row(141, 143, R - 4)
    L.spikes(150, 152, R - 1)
    L.pit(156, 158)
    L.coin_arc(148, 154, R - 2, 3)
    L.coin_arc(154, 160, R - 2, 3)
    L.finish(164, R - 1)
    L.barrier(172, R - 1)
    L.ground(172, 173, 0)  # the cliff behind the castle

    # Scenery: what is placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    L.ruin(54, 55, R - 2, R - 1, pillars={55})
    L.dress(0, 173, seed=4, bare=((164, 173),), small=SMALL_WITHOUT_CACTI)
    return L
