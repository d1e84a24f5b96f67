"""Level 6, "Jungle Gate": the first of the rain forest, its swamps, caves and what hangs in them.
`python3 tools/mapgen/mapgen.py 6` writes assets/Maps/Level6.tmx.

Main ground on row 11, play in rows 3-14. New here: the swamp (it kills as the desert's water
did) and caves with a low ceiling (a jump there bumps the head, and spikes hang from it), with a
spider dropping from a cave's roof. Met in the desert, now in the forest: chains, flying fish, a
lift that rises in stops, turtles, birds, slopes, ledges, a trampoline. The gaps stay at 5 or
less and the steps at 2; the lift and the trampoline reach higher routes.

Sections, left to right:
  0-13    Start: forest floor, coins.
  14-35   A first swamp (3); a turtle on a gentle mound.
  36-43   The first flying fish, on open ground.
  44-61   The first cave: a spider under its roof, spikes hanging where a jump would meet them.
  62-91   The checkpoint; a step up onto a high shelf, a chain swinging on it; beyond the
          shelf a lift that rises in stops to a ledge of coins over it; bricks with a flower.
  92-117  A trampoline up to a row of coins over a swamp (5) with a bird over it.
  118-134 The second checkpoint; a second cave, lower, with spikes hanging and a turtle.
  135-165 Ledges over a wide swamp, a flying fish on the far bank, a chain over the path.
  166-200 A steep mound, a last swamp, the castle; a barrier at the screen's right edge stops the
          camera, a cliff the player.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

W, H, R = 201, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "forest", "Tileset_2.png")
    L.properties.update(name="Jungle Gate", countdown=210)
    L.ground(0, 200, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # A first swamp, a turtle on a mound
    L.pool(15, 17, R)
    L.coin_arc(13, 19, R - 2, 3)
    L.slope(23, R, 1, up=True, gentle=True)
    L.ground(25, 31, R - 1)
    L.slope(32, R, 1, up=False, gentle=True)
    L.enemy(29, R - 2, "turtle")

    # The first flying fish
    L.enemy(40, R - 1, "ffish")

    # The first cave
    L.cave(45, 61, R - 6, R)
    L.enemy(50, R - 5, "spider")
    L.ground(54, 58, R - 5, R - 5)  # the roof lower here, spikes hanging from it
    L.spikes_down(55, 57, R - 4)
    L.coin_row(52, 59, R - 1)

    # The checkpoint, the ledges, the chain and the lift
    L.checkpoint(64, R - 1)
    L.ground(68, 71, R - 2)  # a step up to the shelf
    L.ground(72, 84, R - 4)
    L.enemy(75, R - 8, "chain")
    L.coin_row(73, 83, R - 5)
    L.platform("vertical_multiple", 85, R - 1)  # up to a ledge over the shelf
    L.ledge(79, 84, R - 7)
    L.coin_row(79, 84, R - 8)
    L.ground(88, 89, R - 2)  # a jump from its top reaches the flower
    L.brick(90, R - 4, 2)
    L.bonus(91, R - 4, "flower")
    L.brick(92, R - 4, 2)

    # A trampoline, a swamp with a bird over it
    L.trampoline(98, R - 1)
    L.pool(104, 108, R)
    L.enemy(107, R - 5, "bird")
    L.coin_row(101, 112, R - 8)
    L.coin_arc(102, 111, R - 2, 3)

    # The second checkpoint, a lower cave
    L.checkpoint(119, R - 1)
    L.cave(123, 135, R - 4, R)
    L.spikes_down(126, 127, R - 3)
    L.enemy(132, R - 1, "turtle")
    L.coin_row(125, 134, R - 1)

    # Ledges over a wide swamp, a flying fish, a chain
    L.pool(140, 150, R)
    for c0 in (142, 147):
        L.oneway(c0, c0 + 1, R - 2)
        L.coin_row(c0, c0 + 1, R - 3)
    L.enemy(155, R - 1, "ffish")
    L.enemy(161, R - 4, "chain")

    # A steep mound, a last swamp, the castle
    L.slope(167, R, 2, up=True)
    L.ground(169, 172, R - 2)
    L.slope(173, R, 2, up=False)
    L.coin_row(169, 172, R - 3)
    L.pool(178, 181, R)
    L.coin_arc(176, 183, R - 2, 3)
    L.finish(190, R - 1)
    L.barrier(199, R - 1)
    L.ground(199, 200, 0)  # the cliff behind the castle

    # Scenery: the vines placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    for c, length in ((47, 2), (53, 1), (60, 2), (125, 1), (130, 1)):
        L.vine(c, R - 5 if c < 100 else R - 3, length)
    L.dress(0, 200, seed=6, bare=((190, 200),))
    return L
