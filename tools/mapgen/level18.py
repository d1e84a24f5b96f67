"""Level 18, "The Ramparts": the castle's walls, the long one.
`python3 tools/mapgen/mapgen.py 18` writes assets/Maps/Level18.tmx.

Main ground on row 11, play in rows 3-14. Along the top of the walls, in the open air: birds
swoop, winged birds guard the pools by flying down across the jump, frogs and flying fish hop
at the player, cacti throw spines. Lifts that rise under a rider go up to a higher walk with
more coins, a platform that climbs in stops carries the player up a wall too tall to jump, and
the widest pools (8) have a bird over them. Two checkpoints for its length.

Sections, left to right:
  0-12    Start.
  13-38   A frog, a bird; a pool of 6 under a winged bird; bricks with a mushroom; a cactus.
  39-84   A lift up to the higher walk of coins, over a flying fish, a frog and a turtle; the
          checkpoint.
  85-118  The bonus pipe; the climbing platform up the tall wall; a bird and a worm on it; the
          steep way down.
  119-163 A pool of 8 under a winged bird; the big lift up to a ledge of coins; bricks with a
          star; the pipe back from the bonus room; the second checkpoint.
  164-240 The last of the walls: pools of 7 and 8, winged birds, frogs, cacti, a flying fish.
  241-268 The castle; a barrier at the screen's right edge stops the camera, a cliff the player.
  274-300 The bonus room under the sea, reached through the pipe at 88.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_TORCHES_AND_ROCKS  # noqa: E402

W, H, R = 301, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "castle", "Tileset_5.png")
    L.properties.update(name="The Ramparts", countdown=240)
    L.ground(0, 268, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # A frog, a bird, the first pool, the mushroom, a cactus
    L.enemy(17, R - 1, "frog")
    L.enemy(25, R - 7, "bird")
    L.pool(30, 35, R)
    L.enemy(32, R - 7, "vbird")
    L.coin_arc(29, 36, R - 4, 2)
    L.ground(38, 38, R - 1)  # a step, a jump from the top of the blocks
    L.brick(40, R - 3, 2)
    L.bonus(41, R - 3, "mush")
    L.brick(42, R - 3, 2, "coin")
    L.enemy(47, R - 1, "cactus")

    # The lift up to the higher walk
    L.lift("motor", 52, R)
    L.ledge(55, 80, R - 5)
    L.coin_row(56, 80, R - 6)
    L.enemy(60, R - 1, "ffish")
    L.enemy(68, R - 1, "frog")
    L.enemy(76, R - 1, "turtle")
    L.checkpoint(84, R - 1)

    # The bonus pipe, the climbing platform, the tall wall, the way down
    L.pipe(88, R - 2, R - 1)
    L.marker(89, R - 3, "enter")
    L.coins([(88, R - 4), (89, R - 4), (88, R - 5), (89, R - 5)])
    L.platform("vertical_multiple", 96, R - 1)  # flush with the wall: it rises to one row above its top
    L.ground(99, 112, R - 4)
    L.coin_row(96, 98, R - 8)
    L.enemy(106, R - 8, "bird")
    L.enemy(103, R - 5, "worm")
    L.coin_row(101, 111, R - 5)
    L.slope(113, R, 4, up=False)

    # The pool under the winged bird, the big lift, the star, the way back, the checkpoint
    L.pool(121, 128, R)
    L.enemy(124, R - 7, "vbird")
    L.coin_arc(120, 129, R - 4, 2)
    L.lift("motor_big", 133, R)
    L.ledge(137, 144, R - 5)
    L.coin_row(137, 144, R - 6)
    L.enemy(141, R - 1, "frog")
    L.ground(148, 148, R - 1)  # a step, a jump from the top of the blocks
    L.brick(150, R - 3, 2)
    L.bonus(151, R - 3, "star")
    L.brick(152, R - 3, 2)
    L.pipe(156, R - 2, R - 1)
    L.marker(157, R - 3, "spawn")
    L.enemy(160, R - 1, "frog")
    L.checkpoint(163, R - 1)

    # The last of the walls
    L.enemy(169, R - 1, "cactus")
    L.pool(174, 180, R)
    L.enemy(177, R - 7, "vbird")
    L.coin_arc(173, 181, R - 4, 2)
    L.enemy(183, R - 1, "hedgehog")
    L.enemy(186, R - 1, "frog")
    L.ledge(190, 195, R - 3)
    L.enemy(193, R - 4, "cactus")
    L.enemy(199, R - 1, "ffish")
    L.enemy(203, R - 8, "bird")
    L.pool(208, 215, R)
    L.enemy(211, R - 7, "vbird")
    L.coin_arc(207, 216, R - 4, 2)
    L.enemy(218, R - 1, "turtle")
    L.enemy(222, R - 1, "frog")
    L.enemy(228, R - 1, "turtle")
    L.pool(232, 237, R)
    L.coin_arc(231, 238, R - 4, 2)

    # The castle
    L.finish(255, R - 1)
    L.barrier(266, R - 1)
    L.ground(266, 268, 0)

    # The bonus room: the sea fills it from the fall point to the exit pipe
    L.sea_room(279, R, [(285, R - 5, "sea_fish"), (291, R - 6, "sea_fish")])

    # Scenery
    for c0, c1 in ((3, 10), (56, 66), (99, 111), (160, 168), (244, 252)):
        L.ruin(c0, c1, 5, R - 1, windows={(c0 + 2, 7), (c1 - 2, 7)}, pillars=(c0, c1))
    L.dress(0, 266, seed=18, bare=((247, 266),), small=SMALL_TORCHES_AND_ROCKS)
    return L
