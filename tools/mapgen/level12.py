"""Level 12, "Canyon Crossing": the wild west's canyons.
`python3 tools/mapgen/mapgen.py 12` writes assets/Maps/Level12.tmx.

Main ground on row 11, play in rows 3-13. The canyons widen: a zigzag platform over the widest
(wait for it), falling platforms over the next, a crumbling bridge over a third; a trampoline up
to a ledge with a star; frogs and a flying fish that leap at the player, a crab, a turtle.

Sections, left to right:
  0-22    Start: a coin trail, a worm, the first canyon (4).
  23-43   A worm; bricks over the path with a mushroom and a step to reach it; a frog.
  44-60   The zigzag canyon: a platform that runs across it and back.
  61-80   Falling platforms over the next canyon, a bird over them; the first checkpoint.
  81-99   A crab, a cactus on a rock.
  100-128 The bonus pipe, a hedgehog, the trampoline up to the star's thin ledge, a crab, the
          way back.
  129-160 The crumbling bridge; a flying fish on the far side; a turtle.
  161-200 The ridge: a slope up, a frog on top, a canyon through it, a slope down, a worm.
  201-232 Bricks with a flower, the second checkpoint, the castle.
  240-266 The bonus area.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_PLANT  # noqa: E402

W, H, R = 267, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "west", "Tileset_3.png")
    L.properties.update(name="Canyon Crossing")
    L.ground(0, 233, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(6, 9, R - 1)
    L.enemy(15, R - 1, "worm")
    L.pit(19, 22)
    L.coin_arc(17, 24, R - 2, 3)

    # Bricks and the mushroom
    L.enemy(25, R - 1, "worm")
    L.ground(28, 28, R - 2)  # a step, a jump from the top of the bricks
    for c in range(30, 35):
        L.brick(c, R - 4, 0, "mush" if c == 32 else None)
    L.coin_row(30, 34, R - 5)
    L.enemy(39, R - 1, "frog")

    # The zigzag canyon
    L.pit(44, 56)
    L.platform("zigzag", 44, R)
    L.coin_arc(44, 56, R - 3, 2)

    # Falling platforms
    L.pit(61, 71)
    L.platform("gravity", 63, R - 1)
    L.platform("gravity", 67, R - 2)
    L.coin_row(63, 64, R - 3)
    L.coin_row(67, 68, R - 4)
    L.enemy(70, R - 7, "bird")  # over the falling platforms
    L.checkpoint(76, R - 1)

    # A crab and a cactus
    L.enemy(84, R - 1, "crab")
    L.bonus(86, R - 4, "coin")
    L.enemy(89, R - 6, "bird")
    L.ground(92, 94, R - 1)
    L.enemy(93, R - 2, "cactus")
    L.coin_arc(90, 96, R - 4, 1)

    # The bonus pipe and the trampoline
    L.pipe(101, R - 2, R - 1)
    L.marker(102, R - 3, "enter")
    L.coins([(101, 4), (102, 4), (101, 5), (102, 5), (100, 6), (101, 6), (102, 6), (103, 6), (101, 7), (102, 7)])
    L.enemy(107, R - 1, "hedgehog")
    L.trampoline(111, R - 1)
    L.oneway(114, 120, R - 4)
    L.coin_row(114, 117, R - 5)
    L.bonus(119, R - 7, "star")
    L.ground(118, 118, R - 6, R - 5)  # a knob on the ledge, a jump from the top of the block
    L.enemy(122, R - 1, "crab")
    L.pipe(125, R - 2, R - 1)
    L.marker(126, R - 3, "spawn")

    # The crumbling bridge
    L.pit(132, 144)
    L.bridge(132, 133, R)
    for c in range(134, 143):
        L.crumble(c, R)
    L.bridge(143, 144, R)
    L.coin_row(134, 142, R - 3)
    L.enemy(149, R - 1, "ffish")
    L.enemy(156, R - 1, "turtle")
    L.enemy(160, R - 1, "crab")

    # The ridge
    L.slope(161, R, 3)
    L.ground(164, 194, R - 3)
    L.coin_row(168, 181, R - 4)
    L.enemy(171, R - 4, "frog")
    L.pit(183, 187)
    L.slope(195, R, 3, up=False)
    L.coin_arc(181, 189, R - 6, 2)
    L.enemy(199, R - 1, "worm")

    # Bricks with a flower, the castle
    L.ground(205, 205, R - 2)  # a step, a jump from the top of the bricks
    L.brick(207, R - 4, 1)
    L.brick(208, R - 4, 1, "flower")
    L.brick(209, R - 4, 1)
    L.checkpoint(212, R - 1)
    L.enemy(215, R - 1, "cactus")
    L.finish(221, R - 1)
    L.barrier(232, R - 1)
    L.ground(232, 233, 0)

    # The bonus area
    L.bonus_room(245, R)
    for c in range(248, 257):
        L.coin(c, R - 1)
        L.coin(c, R - 2)
    for c in (249, 251, 253, 255):
        L.brick(c, R - 5, 2, "coin")

    L.dress(0, 231, seed=12, bare=((219, 231),), small=SMALL_WITHOUT_PLANT)
    return L
