"""Level 11, "Dusty Gulch": the first wild-west level.
`python3 tools/mapgen/mapgen.py 11` writes assets/Maps/Level11.tmx.

Main ground on row 11, play in rows 3-13. New here: the red rock and its water holes, cacti that
throw spines along the ground, the crab that takes two stomps, and a bonus area under the sea.
The gaps stay at 5 or less, every step at 2, and what the platforms carry the player to is a
higher route with more coins, never the only way.

Sections, left to right:
  0-24    Start: flat rock, a coin trail, the first cactus across an open stretch.
  25-45   The mesa: two steps up, blocks over it (a mushroom) with a pillar to jump from, a worm.
  46-70   Water holes: a snail before them, a pool with a sliding platform over it, a crab, a
          second pool.
  71-100  The first checkpoint, a brick roof with a worm on it (break it from below), a worm,
          the bonus pipe, a snail.
  101-132 The lift: a platform up to a high shelf of coins, a trampoline as another way up, a
          hedgehog under the shelf, a cactus on a rock.
  133-160 The crumbling bridge over a wide pool; the pipe the bonus area sends you back to; the
          second checkpoint.
  161-195 The last stretch: a cactus on a mesa whose sides slope, a bird, a gap, blocks with a
          flower and a star, a step beside them, a vertical bird.
  196-210 The castle; a barrier at the screen's right edge stops the camera, a cliff the player.
  215-240 The bonus area, under the sea: sea fish and coins.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_PLANT  # noqa: E402

W, H, R = 242, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "west", "Tileset_3.png")
    L.properties.update(name="Dusty Gulch")
    L.ground(0, 208, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)
    L.enemy(22, R - 1, "cactus")
    L.coin_arc(13, 18, R - 2, 2)

    # The mesa
    L.ground(27, 38, R - 1)
    L.ground(29, 38, R - 2)
    L.ground(31, 31, R - 4)  # a pillar, a jump from the top of the blocks
    L.brick(33, R - 6, 1)
    L.bonus(34, R - 6, "mush")
    L.brick(35, R - 6, 1, "coin")
    L.bonus(36, R - 6, "coin")
    L.enemy(37, R - 3, "worm")
    L.coin_row(33, 36, R - 3)

    # Water holes
    L.enemy(43, R - 1, "snail")
    L.pool(47, 51, R)
    L.platform("horizontal", 46, R - 2)
    L.coin_arc(45, 53, R - 3, 2)
    L.enemy(58, R - 1, "crab")
    L.pool(63, 66, R)
    L.coin_arc(61, 68, R - 2, 3)

    # Checkpoint, the brick roof, the bonus pipe
    L.checkpoint(72, R - 1)
    for c in range(76, 82):
        L.brick(c, R - 4, 1, "coin" if c == 79 else None)
    L.enemy(78, R - 5, "worm")
    L.pipe(88, R - 2, R - 1)
    L.marker(89, R - 3, "enter")
    L.coins([(88, 4), (89, 4), (88, 5), (89, 5), (87, 6), (88, 6), (89, 6), (90, 6), (88, 7), (89, 7)])
    L.enemy(84, R - 1, "worm")
    L.enemy(96, R - 1, "snail")

    # The lift and the high shelf
    L.platform("vertical", 103, R - 1)
    L.ledge(106, 116, R - 4)
    L.coin_row(106, 116, R - 5)
    L.brick(110, R - 8, 2, "coin")
    L.enemy(111, R - 1, "hedgehog")
    L.trampoline(119, R - 1)
    L.enemy(122, R - 1, "worm")
    for r in range(5, R - 2):
        L.coin(119, r)
    L.ground(125, 127, R - 1)
    L.enemy(126, R - 2, "cactus")

    # The crumbling bridge
    L.pool(134, 146, R)
    L.bridge(134, 136, R)
    for c in range(137, 143):
        L.crumble(c, R)
    L.bridge(143, 146, R)
    L.coin_row(137, 142, R - 3)
    L.pipe(151, R - 2, R - 1)
    L.marker(152, R - 3, "spawn")
    L.checkpoint(157, R - 1)

    # The last stretch
    L.slope(160, R, 2)
    L.ground(162, 165, R - 2)
    L.slope(166, R, 2, up=False)
    L.enemy(164, R - 3, "cactus")
    L.enemy(172, R - 6, "bird")
    L.pit(176, 179)
    L.coin_arc(174, 181, R - 3, 2)
    L.ground(184, 184, R - 2)  # a step, a jump from the top of the blocks
    L.brick(186, R - 4, 2)
    L.bonus(187, R - 4, "flower")
    L.brick(188, R - 4, 2)
    L.bonus(189, R - 4, "star")
    L.ground(191, 191, R - 2)  # a step on the far side, a jump from the star on top of its block
    L.enemy(194, R - 6, "vbird")

    # The castle
    L.finish(197, R - 1)
    L.barrier(207, R - 1)
    L.ground(207, 208, 0)

    # The bonus area, under the sea
    L.sea_room(220, R, [(228, R - 7, "sea_fish"), (234, R - 1, "sea_fish")])

    L.dress(0, 206, seed=11, bare=((195, 206),), small=SMALL_WITHOUT_PLANT)
    return L
