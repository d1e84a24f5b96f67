"""Level 1, "Sun Dunes": the desert opening level.
The fixed map tests/data/levels/Level1.tmx as it was when the recorded runs of tests/data were
made: written from this script by tools/mapgen as both were then, and saved by Tiled with its
templates detached (each object a tile with what its template gave it), so that it needs nothing
beside it. The shipped level 1 is another map.

The camera never moves vertically: it shows rows 1.5 to 15.5, the HUD over them down to row 3, so
the play happens in rows 3-13 and the ground under row 13 only closes the pits. Main ground stands
on row 11. The player jumps about 3 tiles
high and 8 or more across, so the main path keeps every step at most 2 tiles and every gap at most
3; the higher shelves and the star are optional. What a block lets out sits on top of it, so every
block with a power-up has ground within a jump of its row, at most 2 below the row's top.

Sections, left to right:
  0-24    Start: flat sand, coins at walking height, one knee-high dune to hop over.
  25-46   Blocks: a lone bonus block in the path, then a mesa with blocks above it (a
          mushroom) and a step before them, a jump from their top; the first worm paces between
          the mesa and a pipe.
  47-70   Pipes and dunes: a two-step dune with a pipe on top, a coin trail; the first gap (2).
  71-96   A snail, a brick row with a coin, the first checkpoint, a 3-wide gap.
  97-124  The bonus pipe (coin arrow pointing down at it), a worm, sandstone steps, the pipe the
          bonus room sends you back to.
  125-160 Stepping stones over a wide gap; a snail; an optional shelf with the star, and a
          pillar on it, a jump from the top of the star's bricks.
  161-197 A brick bridge with a worm on it (bump it from below), two pipes with a worm and a
          snail between them, the second checkpoint.
  198-223 The last dune and a final 2-wide gap, then the castle on a flat plain; a barrier at the
          screen's right edge stops the camera, a cliff behind it stops the player.
  232-257 The bonus room: one screen, reached through the pipe at 100.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SCENERY, SKY  # noqa: E402

W, H, R = 258, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "desert", "Tileset_1.png")

    # --- terrain ---------------------------------------------------------------------------
    L.ground(0, 223, R)

    # Start
    L.start(3, R - 1)
    L.ground(15, 17, R - 1)  # the knee-high dune
    L.coin_row(8, 11, R - 1)
    L.coin_arc(14, 18, R - 2, 2)

    # Blocks
    L.bonus(22, R - 4, "coin")
    L.ground(28, 33, R - 2)  # a mesa two tiles up; the worm keeps between it and the pipe
    L.ground(29, 29, R - 4)  # a step on it, a jump from the top of the blocks
    L.bonus(31, R - 6, "mush")
    L.brick(32, R - 6, 0)
    L.bonus(33, R - 6, "coin")
    L.enemy(38, R - 1, "worm")
    L.pipe(44, R - 2, R - 1)

    # Pipes and dunes
    L.coin_row(49, 52, R - 4)
    L.ground(54, 63, R - 1)
    L.ground(57, 61, R - 2)
    L.pipe(58, R - 4, R - 3)
    L.coin_arc(55, 57, R - 4, 1)
    L.coin_arc(61, 63, R - 4, 1)
    L.pit(67, 68)
    L.coin_arc(65, 70, R - 2, 3)

    # Snail, bricks, checkpoint, a wider gap
    L.enemy(78, R - 1, "snail")
    L.brick(80, R - 4, 0)
    L.brick(81, R - 4, 0, "coin")
    L.brick(82, R - 4, 0)
    L.checkpoint(86, R - 1)
    L.pit(91, 93)
    L.coin_arc(89, 95, R - 2, 3)

    # The bonus pipe and the way back
    L.pipe(100, R - 2, R - 1)
    L.marker(101, R - 3, "enter")
    L.coins([(100, 4), (101, 4), (100, 5), (101, 5), (99, 6), (100, 6), (101, 6), (102, 6),
             (100, 7), (101, 7)])
    L.enemy(106, R - 1, "worm")
    L.ground(110, 114, R - 1)
    L.ground(112, 114, R - 2)
    L.coin_row(112, 114, R - 4)
    L.pipe(120, R - 2, R - 1)
    L.marker(121, R - 3, "spawn")

    # Stepping stones
    L.pit(126, 135)
    L.ledge(128, 129, R - 1)
    L.ledge(132, 133, R - 2)
    L.coin_row(128, 129, R - 2)
    L.coin_row(132, 133, R - 3)
    L.coin_arc(136, 139, R - 3, 1)
    L.enemy(144, R - 1, "snail")
    L.ground(149, 150, R - 2)  # a step up to the optional shelf
    L.ledge(152, 157, R - 4)
    L.ground(153, 153, R - 6, R - 4)  # a pillar on it, a jump from the top of the bricks
    L.coin(152, R - 5)
    L.coin_row(154, 157, R - 5)
    L.brick(155, R - 8, 1)
    L.brick(156, R - 8, 1, "star")
    L.brick(157, R - 8, 1)

    # Brick bridge and the pipe pen
    L.checkpoint(162, R - 1)
    for c in range(167, 174):
        if c == 170:
            L.bonus(c, R - 4, "coin")
        else:
            L.brick(c, R - 4, 2)
    L.enemy(171, R - 5, "worm")
    L.ground(164, 165, R - 2)  # a way up onto the bridge
    L.coin_row(168, 172, R - 8)
    L.pipe(177, R - 2, R - 1)
    L.enemy(182, R - 1, "worm")
    L.enemy(185, R - 1, "snail")
    L.pipe(189, R - 2, R - 1)
    L.coin_row(181, 186, R - 3)

    # The last dune and the castle
    L.ground(194, 201, R - 1)
    L.ground(196, 201, R - 2)
    L.coin_row(196, 200, R - 3)
    L.pit(202, 203)
    L.coin_arc(200, 205, R - 4, 2)
    L.finish(212, R - 1)
    L.barrier(222, R - 1)
    L.ground(222, 223, 0)  # the cliff behind the castle

    # --- bonus room -------------------------------------------------------------------------
    L.bonus_room(236, R)
    for c in range(239, 247):
        for r in range(R - 3, R):
            L.coin(c, r)
    for c in (240, 242, 244, 246):
        L.bonus(c, R - 4, "coin")
    L.ground(249, 250, R - 1)
    L.coin_arc(248, 252, R - 3, 1)

    # --- scenery ----------------------------------------------------------------------------
    for c, r in ((2, 1), (14, 3), (27, 1), (41, 2), (55, 1), (72, 3), (88, 1), (104, 2), (117, 1),
                 (131, 3), (146, 1), (160, 2), (175, 1), (190, 3), (204, 1), (215, 2)):
        L.cloud(c, r, 3 if (c // 7) % 2 else 4)
    L.ruin(5, 8, R - 4, R - 1, windows={(6, R - 2)}, pillars={8})
    L.put(SCENERY, 10, R - 1, 'sign_arrow')
    L.tall_plant(12, R - 1, 3)
    L.put(SCENERY, 20, R - 1, 'plant_flower')
    L.bush(24, R - 1)
    L.put(SCENERY, 35, R - 1, 'rock')
    L.put(SCENERY, 41, R - 1, 'plant_small')
    L.tall_plant(48, R - 1, 2)
    L.put(SCENERY, 55, R - 2, 'grass_tuft')
    L.put(SCENERY, 62, R - 2, 'plant_small')
    L.put(SCENERY, 65, R - 1, 'rock')
    L.bush(73, R - 1, 4)
    L.tall_plant(84, R - 1, 2)
    L.put(SCENERY, 88, R - 1, 'plant_flower')
    L.put(SCENERY, 96, R - 1, 'sign_arrow')
    L.bush(103, R - 1)
    L.put(SCENERY, 109, R - 1, 'grass_tuft')
    L.tall_plant(113, R - 3, 2)
    L.put(SCENERY, 117, R - 1, 'rock')
    L.put(SCENERY, 124, R - 1, 'fence')
    L.put(SCENERY, 125, R - 1, 'fence')
    L.put(SCENERY, 137, R - 1, 'plant_small')
    L.ruin(140, 141, R - 2, R - 1)
    L.put(SKY, 142, R - 1, 'bg_pillar_top')
    L.bush(146, R - 1)
    L.put(SCENERY, 151, R - 1, 'rock')
    L.tall_plant(158, R - 1, 4)
    L.put(SCENERY, 164, R - 1, 'plant_flower')
    L.bush(173, R - 1, 3)
    L.put(SCENERY, 180, R - 1, 'grass_tuft')
    L.tall_plant(187, R - 1, 2)
    L.put(SCENERY, 192, R - 1, 'rock')
    L.put(SCENERY, 197, R - 3, 'plant_small')
    L.put(SCENERY, 199, R - 3, 'grass_tuft')
    L.put(SCENERY, 206, R - 1, 'plant_flower')
    L.tall_plant(209, R - 1, 3)
    for c, length in ((239, 3), (245, 2), (248, 4)):
        L.vine(c, 2, length)
    return L
