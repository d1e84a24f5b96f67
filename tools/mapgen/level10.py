"""Level 10, "Heart of the Jungle": the rain forest's last level, which ends with a boss.
`python3 tools/mapgen/mapgen.py 10` writes assets/Maps/Level10.tmx.

Main ground on row 11, play in rows 3-14. A gauntlet of everything the forest has thrown so far
leads to an arena where a skeleton of 40 hit points (four stomps, or four fireballs) waits:
defeating it clears the level, and there is no castle. A column of barriers closes the arena
behind the player (and starts the boss's music); the end wall, with the barrier where the camera
stops, closes it ahead. The gaps reach 4 on foot; platforms carry the player over the wider
swamps.

Sections, left to right:
  0-13    Start: forest floor, coins.
  14-31   A saw on the floor, a chain swinging over the path.
  32-49   Two crabs, a cactus on a ledge over them.
  50-65   Two swamps with fireballs; the checkpoint.
  66-91   The zigzag platform over a swamp (8), a skeleton on the far bank.
  92-113  A lift up to falling platforms over a swamp (7).
  114-133 A cave: spiders under its roof, spikes hanging, a flying fish at its mouth; the second
          checkpoint.
  134-165 Bricks with a flower and a mushroom beside a step, then a steep mound: the last of the
          way to the arena.
  166-193 The arena: a column of barriers, the boss, the end wall.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

W, H, R = 194, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "forest", "Tileset_2.png")
    L.properties.update(name="Heart of the Jungle", countdown=240)
    L.ground(0, W - 1, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # A saw, a chain
    L.enemy(17, R - 1, "saw")
    L.enemy(27, R - 4, "chain")
    L.coin_row(23, 31, R - 1)

    # Two crabs, a cactus on a ledge
    L.enemy(37, R - 1, "crab")
    L.enemy(43, R - 1, "crab")
    L.oneway(39, 42, R - 4)
    L.enemy(41, R - 5, "cactus")

    # Two swamps with fireballs, the checkpoint
    L.fire_pool(51, 54, R, fires=(52,))
    L.fire_pool(57, 60, R, fires=(59,))
    L.coin_arc(49, 56, R - 3, 2)
    L.coin_arc(55, 62, R - 3, 2)
    L.checkpoint(64, R - 1)

    # The zigzag platform, a skeleton beyond it
    L.pool(70, 77, R)
    L.platform("zigzag", 68, R - 1)
    L.coin_arc(68, 79, R - 4, 2)
    L.enemy(86, R - 1, "skeleton")

    # A lift up to falling platforms over a swamp
    L.platform("vertical", 92, R - 1)
    L.pool(97, 103, R)
    for c in (96, 99, 102):
        L.platform("gravity", c, R - 5)
        L.coin_row(c, c + 1, R - 7)

    # A cave with spiders, the second checkpoint
    L.cave(112, 127, R - 6, R)
    L.enemy(116, R - 5, "spider")
    L.spikes_down(119, 120, R - 5)
    L.enemy(124, R - 5, "spider")
    L.coin_row(114, 126, R - 1)
    L.enemy(131, R - 1, "ffish")
    L.checkpoint(134, R - 1)

    # A flower and a mushroom, a steep mound
    L.ground(138, 139, R - 2)  # a jump from its top reaches what the blocks let out
    L.brick(140, R - 4, 1)
    L.bonus(141, R - 4, "flower")
    L.brick(142, R - 4, 1)
    L.bonus(143, R - 4, "mush")
    L.brick(144, R - 4, 1, "coin")
    L.slope(150, R, 3, up=True)
    L.ground(153, 157, R - 3)
    L.slope(158, R, 3, up=False)
    L.coin_row(153, 157, R - 4)

    # The arena
    for r in range(R - 4, R):
        L.barrier(166, r)
    L.enemy(183, R - 1, "skeleton", boss=True, hp=40)
    L.ground(192, 193, 0)  # the end wall
    L.barrier(192, R - 1)
    L.coin_row(168, 172, R - 4)

    # Scenery: the vines and ruins placed by hand, then the rest dressed over the level
    for c, length in ((114, 2), (122, 1), (126, 2)):
        L.vine(c, R - 5, length)
    L.ruin(175, 179, R - 5, R - 1, windows={(176, R - 3), (178, R - 3)}, pillars={175, 179})
    L.ruin(186, 189, R - 4, R - 1, windows={(187, R - 2)}, pillars={189})
    L.dress(0, 191, seed=10)
    return L
