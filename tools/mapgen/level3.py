"""Level 3, "Mesa Steps": the desert's cacti and crabs, ledges to climb, ground that crumbles.
`python3 tools/mapgen/mapgen.py 3` writes assets/Maps/Level3.tmx.

Main ground on row 11, play in rows 3-14. New here, one at a time: the cactus that throws spines
along the ground, the crab that takes two stomps, crumbling blocks (first over a shallow dip,
later over a gap), stairs of thin ledges, a platform sliding over water, and a flower. The gaps
stay at 5 or less and the steps at 2; the platform makes the widest water easier, never needed.

Sections, left to right:
  0-13    Start: flat sand, coins.
  14-27   The first cactus, on open ground: hop its spines or stomp it.
  28-41   Crumbling blocks over a dip a row deep: a fall costs only a hop out.
  42-57   Stairs of ledges up to a row of coins and a coin block; the first crab below them.
  58-77   A step, bricks with the flower over the floor; the checkpoint, a worm.
  78-95   A platform sliding over a wide water hole; the bonus pipe.
  96-115  A mesa with a cactus on top and a crab at its foot.
  116-134 Crumbling blocks over a gap, coins over them, a worm; the pipe the bonus room sends
          you back to.
  135-163 Ledge stairs over a water hole, a worm, a last gap, the castle; a barrier at the
          screen's right edge stops the camera, a cliff the player.
  175-201 The bonus room: coins, and bricks to break on a stone shelf.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_CACTI  # noqa: E402

W, H, R = 202, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "desert", "Tileset_1.png")
    L.properties.update(name="Mesa Steps", countdown=180)
    L.ground(0, 163, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # The first cactus
    L.enemy(24, R - 1, "cactus")
    L.coin_arc(15, 21, R - 2, 2)

    # Crumbling blocks over a shallow dip
    L.clear(31, 37, R, R)
    for c in range(31, 38):
        L.crumble(c, R)
    L.coin_row(32, 36, R - 2)

    # Ledge stairs and the first crab
    L.oneway(44, 46, R - 2)
    L.oneway(48, 50, R - 4)
    L.coin_row(48, 50, R - 5)
    L.bonus(49, R - 7, "coin")
    L.enemy(54, R - 1, "crab")

    # The flower
    L.ground(60, 61, R - 2)  # a jump from its top reaches the flower
    L.brick(63, R - 4, 0)
    L.bonus(64, R - 4, "flower")
    L.brick(65, R - 4, 0, "coin")
    L.brick(66, R - 4, 0)
    L.checkpoint(72, R - 1)
    L.enemy(76, R - 1, "worm")

    # The sliding platform over water, the bonus pipe
    L.pool(80, 84, R)
    L.platform("horizontal", 79, R - 2)
    L.coin_arc(78, 86, R - 3, 3)
    L.pipe(91, R - 2, R - 1)
    L.marker(92, R - 3, "enter")
    L.coins([(91, 4), (92, 4), (91, 5), (92, 5), (90, 6), (91, 6), (92, 6), (93, 6), (91, 7), (92, 7)])

    # The mesa
    L.ground(99, 108, R - 2)
    L.enemy(106, R - 3, "cactus")
    L.enemy(111, R - 1, "crab")
    L.coin_row(100, 104, R - 3)

    # Crumbling blocks over a gap, the way back from the bonus room
    L.pit(118, 123)
    for c in range(118, 124):
        L.crumble(c, R)
    L.coin_row(118, 123, R - 3)
    L.enemy(126, R - 1, "worm")  # turns at the gap's edge and at the pipe
    L.pipe(129, R - 2, R - 1)
    L.marker(130, R - 3, "spawn")

    # Ledge stairs over water, a gap, the castle
    L.pool(137, 141, R)
    L.oneway(136, 137, R - 2)
    L.oneway(140, 142, R - 4)
    L.coin_row(140, 142, R - 5)
    L.enemy(145, R - 1, "worm")
    L.pit(147, 149)
    L.coin_arc(145, 151, R - 2, 3)
    L.finish(153, R - 1)
    L.barrier(162, R - 1)
    L.ground(162, 163, 0)  # the cliff behind the castle

    # The bonus room
    L.bonus_room(180, R)
    L.stone(184, 191, R - 3, R - 3)
    for c in range(184, 192):
        L.brick(c, R - 7, 2, "coin" if c in (186, 189) else None)
        L.coin(c, R - 4)
        L.coin(c, R - 1)
    L.coin_arc(192, 195, R - 3, 1)

    # Scenery: what is placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    L.ruin(67, 70, R - 4, R - 1, windows={(68, R - 2)}, pillars={70})
    for c, length in ((183, 2), (188, 3), (194, 2)):
        L.vine(c, 2, length)
    # Nothing grows near the first cactus that throws spines, so that it is seen for what it is.
    L.dress(0, 163, seed=3, bare=((6, 28), (153, 163)), small=SMALL_WITHOUT_CACTI)
    return L
