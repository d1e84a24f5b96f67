"""Level 8, "Vine Bridges": the rain forest's moving ground, every kind of it met so far.
`python3 tools/mapgen/mapgen.py 8` writes assets/Maps/Level8.tmx.

Main ground on row 11, play in rows 3-14. Nothing new to meet; what was met comes back faster and
closer together: bridges that crumble underfoot, a platform that zigzags over the widest swamp
yet (8), others that slide, fall and lift, saws and chains to time, crabs in pairs, cacti on
ledges. A high route of ledges and falling platforms skips a stretch of the ground below.

Sections, left to right:
  0-13    Start: forest floor, coins.
  14-29   Two crabs on open ground.
  30-45   A bridge of crumbling blocks over a swamp (8): keep walking.
  42-61   A worm, a saw on a low mesa, a hedgehog at its foot; the checkpoint.
  62-81   The zigzag platform over a swamp 8 wide.
  82-97   Bricks with a flower; a cactus on a ledge over the way.
  98-117  Ledges up to a high route of falling platforms over a swamp (6), a chain by the
          ledges; the second checkpoint.
  118-141 A cliff four high climbed by a step, a crab on its top; a lift at its foot rises to a
          ledge of coins.
  142-163 Two sliding platforms over two swamps with an island between them.
  164-181 A chain and a saw on the path, a hedgehog.
  182-216 Stairs of crumbling blocks over a swamp, a turtle, the castle; a barrier at the screen's right
          edge stops the camera, a cliff the player.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

W, H, R = 217, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "forest", "Tileset_2.png")
    L.properties.update(name="Vine Bridges", countdown=220)
    L.ground(0, 216, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # Two crabs
    L.enemy(22, R - 1, "crab")
    L.enemy(27, R - 1, "crab")

    # A crumbling bridge over a swamp
    L.pool(34, 41, R)
    for c in range(34, 42):
        L.crumble(c, R)
    L.coin_row(34, 41, R - 2)

    # A worm before a saw on a low mesa, a hedgehog, the checkpoint
    L.enemy(44, R - 1, "worm")
    L.ground(48, 54, R - 1)
    L.enemy(49, R - 2, "saw")
    L.enemy(57, R - 1, "hedgehog")
    L.coin_row(48, 54, R - 4)
    L.checkpoint(60, R - 1)

    # The zigzag platform over a wide swamp
    L.pool(66, 73, R)
    L.platform("zigzag", 64, R - 1)
    L.coin_arc(64, 75, R - 4, 2)

    # The flower, a cactus on a ledge
    L.ground(80, 81, R - 2)  # a jump from its top reaches the flower
    L.brick(83, R - 4, 0)
    L.bonus(84, R - 4, "flower")
    L.brick(85, R - 4, 0, "coin")
    L.oneway(90, 93, R - 3)
    L.enemy(92, R - 4, "cactus")

    # Ledges up to a high route of falling platforms, a chain, the second checkpoint
    L.oneway(99, 100, R - 2)
    L.oneway(102, 103, R - 4)
    L.enemy(100, R - 8, "chain")
    L.pool(106, 111, R)
    for c in (105, 108, 111):
        L.platform("gravity", c, R - 4)
        L.coin_row(c, c + 1, R - 6)
    L.checkpoint(117, R - 1)

    # A cliff climbed by a step, a crab on its top; a lift beside it up to a ledge of coins
    L.ground(119, 122, R - 2)
    L.ground(123, 136, R - 4)
    L.enemy(131, R - 5, "crab")
    L.coin_row(124, 129, R - 5)
    L.ground(137, 139, R - 2)  # a step on the way down
    L.lift("motor", 141, R)
    L.oneway(138, 139, R - 7)
    L.coin_row(138, 139, R - 8)

    # Two sliding platforms, two swamps, an island
    L.pool(144, 149, R)
    L.ground(150, 151, R - 1)  # the island
    L.pool(152, 157, R)
    L.platform("horizontal", 144, R - 2)
    L.platform("horizontal", 152, R - 2)
    L.coin_arc(143, 150, R - 4, 2)
    L.coin_arc(151, 158, R - 4, 2)

    # A chain and a saw on the path, a hedgehog
    L.enemy(166, R - 4, "chain")
    L.enemy(172, R - 1, "saw")
    L.enemy(179, R - 1, "hedgehog")
    L.coin_row(168, 171, R - 1)

    # Crumbling stairs over a swamp, the castle
    L.pool(185, 194, R)
    for i, c in enumerate(range(185, 195)):
        L.crumble(c, R - min(i, 9 - i) // 2)
    L.coin_row(188, 191, R - 4)
    L.enemy(199, R - 1, "turtle")
    L.finish(206, R - 1)
    L.barrier(215, R - 1)
    L.ground(215, 216, 0)  # the cliff behind the castle

    # Scenery: the vines placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    L.dress(0, 216, seed=8, bare=((206, 216),))
    return L
