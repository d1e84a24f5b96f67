"""Level 16, "Outer Bailey": the first castle level.
`python3 tools/mapgen/mapgen.py 16` writes assets/Maps/Level16.tmx.

Main ground on row 11, play in rows 3-14. The castle's yard: lava pools, where fireballs leap,
between slopes and battlements, walkers of every shell, and a lift up to a wall-walk with more
coins for whoever rides it. The pools widen from 4 to 8 (a walking jump clears 9), a fireball in
the wider ones; every landing is in view before the jump.

Sections, left to right:
  0-12    Start: the yard, coins.
  13-27   A gentle ramp up to a terrace with a mushroom, a steep drop back down.
  28-46   A crab, the first lava pool (4) with a fireball, a hedgehog.
  47-66   A battlement to climb; a pool of 7 under a platform sliding over it; the checkpoint.
  67-98   The bonus pipe; a crab and a skeleton by a row of bricks; a turtle; the lift up to the
          wall-walk.
  99-126  The wall-walk's coins over a snail, a worm and a turtle; the pipe back from the bonus
          room.
  127-160 A steep ramp up, a pool of 8 with two fireballs, a gentle ramp down, a crab and a
          hedgehog.
  161-200 Bricks with a star over a step, a last pool (6), crabs.
  201-226 The castle; a barrier at the screen's right edge stops the camera, a cliff the player.
  232-258 The bonus room under the sea, reached through the pipe at 69.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_TORCHES_AND_ROCKS  # noqa: E402

W, H, R = 259, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "castle", "Tileset_5.png")
    L.properties.update(name="Outer Bailey")
    L.ground(0, 226, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # The terrace
    L.slope(13, R, 2, gentle=True)
    L.ground(17, 24, R - 2)
    L.ground(17, 17, R - 3)  # a step, a jump from the top of the blocks
    L.brick(19, R - 5)
    L.bonus(20, R - 5, "mush")
    L.brick(21, R - 5, content="coin")
    L.slope(25, R, 2, up=False)
    L.coin_arc(24, 28, R - 3, 1)

    # A crab, the first pool, a hedgehog
    L.enemy(32, R - 1, "crab")
    L.fire_pool(36, 39, R, (38,))
    L.coin_arc(35, 40, R - 4, 2)
    L.enemy(45, R - 1, "hedgehog")

    # The battlement, a sliding platform over the pool, the checkpoint
    L.ground(48, 52, R - 2)
    L.ground(50, 52, R - 3)
    L.coin_row(50, 52, R - 4)
    L.fire_pool(53, 59, R, (57,))
    L.platform("horizontal", 54, R - 3)
    L.coin_row(54, 58, R - 5)
    L.checkpoint(63, R - 1)

    # The bonus pipe, a skeleton, the lift
    L.pipe(69, R - 2, R - 1)
    L.marker(70, R - 3, "enter")
    L.coins([(69, R - 4), (70, R - 4), (69, R - 5), (70, R - 5)])
    for c in range(76, 81):
        L.brick(c, R - 4)
    L.bonus(78, R - 4, "coin")
    L.enemy(74, R - 1, "crab")
    L.enemy(83, R - 1, "skeleton")
    L.enemy(89, R - 1, "turtle")
    L.platform("vertical", 92, R - 1)  # up to the wall-walk
    L.ledge(95, 124, R - 5)  # the wall-walk, its way down at the far end

    # Under and on the wall-walk
    L.coin_row(97, 123, R - 6)
    L.enemy(104, R - 1, "snail")
    L.enemy(108, R - 1, "worm")
    L.enemy(113, R - 1, "turtle")
    L.coin_row(100, 102, R - 1)
    L.pipe(121, R - 2, R - 1)
    L.marker(122, R - 3, "spawn")

    # The steep ramp, the widest pool, the gentle ramp
    L.slope(129, R, 2)
    L.ground(131, 134, R - 2)
    L.fire_pool(135, 142, R, (137, 140))
    L.ground(143, 146, R - 2)
    L.coin_arc(134, 143, R - 5, 2)
    L.slope(147, R, 2, up=False, gentle=True)
    L.enemy(152, R - 1, "crab")
    L.enemy(156, R - 1, "hedgehog")

    # The star, the last pool, crabs
    L.ground(165, 165, R - 1)  # a step, a jump from the top of the blocks
    L.brick(167, R - 3)
    L.bonus(168, R - 3, "star")
    L.brick(169, R - 3)
    L.enemy(174, R - 1, "crab")
    L.fire_pool(180, 185, R, (182,))
    L.coin_arc(179, 186, R - 4, 2)
    L.enemy(192, R - 1, "crab")
    L.enemy(197, R - 1, "snail")

    # The castle
    L.finish(213, R - 1)
    L.barrier(224, R - 1)
    L.ground(224, 226, 0)

    # The bonus room: the sea fills it from the fall point to the exit pipe
    L.sea_room(237, R, [(243, R - 5, "sea_fish"), (250, R - 1, "octopus")])

    # Scenery
    for c0, c1 in ((4, 9), (40, 46), (60, 67), (100, 118), (150, 162), (188, 200)):
        L.ruin(c0, c1, 5, R - 1, windows={(c0 + 2, 7), (c1 - 2, 7)}, pillars=(c0, c1))
    L.dress(0, 224, seed=16, bare=((205, 224),), small=SMALL_TORCHES_AND_ROCKS)
    return L
