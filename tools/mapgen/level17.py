"""Level 17, "Dungeon Cellars": the castle from below.
`python3 tools/mapgen/mapgen.py 17` writes assets/Maps/Level17.tmx.

Main ground on row 11, play in rows 3-14. Two cellars under a ceiling: spiders drop from it,
spikes hang from it where the roof comes low (walk under, never jump), chains swing their balls
across the way and saws run along the floor; between them a bridge of blocks that crumble over
lava, a trampoline up to a ledge of coins, then a zigzag platform over a pool too wide to jump
and a falling platform over another. The timing is the test here: the gaps stay within a walking
jump (the widest, 7, off a platform that falls), but the hazards set when to take them.

Sections, left to right:
  0-14    Start, outside the cellar door.
  15-41   The first cellar: a saw, worms, two spiders under a lower roof.
  42-57   A pit of 14 with two one-way ledges over it.
  55-78   A chain over the floor, a hedgehog; the crumbling bridge over lava; the checkpoint.
  79-92   The low roof of spikes.
  93-111  Out of the cellar: a worm, a trampoline up to a ledge of coins over a saw, bricks
          with a flower.
  112-144 The zigzag platform over a pool of 11; a falling platform over a pit of 14, 7 beyond it.
  144-176 The second cellar: chains, a saw, spiders, a hedgehog; the second checkpoint.
  177-202 The castle; a barrier at the screen's right edge stops the camera, a cliff the player.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_TORCHES_AND_ROCKS  # noqa: E402

W, H, R = 203, 20, 11  # width, height, main ground row
ROOF = 3  # the cellars' ceiling: rows 0-3, its underside seven rows above the floor


def build():
    L = Level(W, H, "castle", "Tileset_5.png")
    L.properties.update(name="Dungeon Cellars", countdown=180)
    L.ground(0, 202, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 11, R - 1)

    # The first cellar
    L.ground(15, 92, 0, ROOF)
    L.enemy(22, R - 1, "saw")
    L.coin_row(20, 27, R - 4)
    L.enemy(29, R - 1, "worm")
    L.ground(31, 40, ROOF + 1, ROOF + 2)  # a lower roof for the spiders: four rows of air under them
    L.enemy(33, ROOF + 3, "spider")
    L.enemy(38, ROOF + 3, "spider")
    L.coin_row(32, 39, R - 1)
    L.enemy(41, R - 1, "worm")

    # The pit of one-way ledges
    L.pit(43, 56, bank=ROOF + 1)
    L.oneway(48, 49, R - 2)
    L.oneway(53, 54, R - 1)
    L.coin_row(48, 49, R - 3)
    L.coin_row(53, 54, R - 2)

    # A chain, the crumbling bridge, the checkpoint
    L.enemy(59, R - 4, "chain")
    L.enemy(62, R - 1, "hedgehog")
    L.pool(65, 71, R)
    for c in range(65, 72):
        L.crumble(c, R)
    L.coin_row(65, 71, R - 2)
    L.checkpoint(75, R - 1)

    # The low roof of spikes
    L.ground(80, 88, ROOF + 1, R - 5)
    L.spikes_down(80, 88, R - 4)
    L.coin_row(80, 88, R - 1)

    # Out of the cellar: the trampoline, the ledge, the flower
    L.enemy(94, R - 1, "worm")
    L.trampoline(96, R - 1)
    L.enemy(100, R - 1, "saw")
    L.ledge(98, 104, R - 7)
    L.coin_row(98, 104, R - 8)
    L.ground(105, 105, R - 1)  # a step, a jump from the top of the blocks
    L.brick(107, R - 3, 1)
    L.bonus(108, R - 3, "flower")
    L.brick(109, R - 3, 1, "coin")
    L.enemy(111, R - 1, "worm")

    # The zigzag platform over the wide pool, the falling platform over the pit
    L.pool(114, 124, R)
    L.platform("zigzag", 114, R)
    L.coin_row(117, 121, R - 4)
    L.pit(130, 143)
    L.platform("gravity", 135, R)
    L.coin_arc(129, 135, R - 3, 2)
    L.coin_arc(136, 144, R - 3, 2)

    # The second cellar
    L.ground(145, 176, 0, ROOF)
    L.enemy(149, R - 4, "chain")
    L.checkpoint(154, R - 1)
    L.enemy(158, R - 1, "saw")
    L.ground(162, 170, ROOF + 1, ROOF + 2)
    L.enemy(164, ROOF + 3, "spider")
    L.enemy(166, ROOF + 3, "spider")
    L.enemy(168, ROOF + 3, "spider")
    L.coin_row(162, 170, R - 1)
    L.enemy(173, R - 4, "chain")
    L.enemy(176, R - 1, "hedgehog")

    # The castle
    L.finish(188, R - 1)
    L.barrier(199, R - 1)
    L.ground(199, 202, 0)

    # Scenery: the cellars' walls behind the way (no hanging chains: they would pass for the swinging ones)
    for c0, c1 in ((15, 92), (145, 176)):
        L.ruin(c0, c1, ROOF + 1, R - 1, windows={(c, 7) for c in range(c0 + 4, c1, 12)},
               pillars=range(c0, c1 + 1, 8))
    for c0, c1 in ((100, 106), (180, 186)):
        L.ruin(c0, c1, 5, R - 1, windows={(c0 + 2, 7), (c1 - 2, 7)}, pillars=(c0, c1))
    L.dress(0, 199, seed=17, bare=((15, 92), (145, 176), (180, 199)),
            small=SMALL_TORCHES_AND_ROCKS)
    return L
