"""Level 1, "Sunrise Sands": the first desert level, where each thing is met once and cheaply.
`python3 tools/mapgen/mapgen.py 1` writes assets/Maps/Level1.tmx.

Main ground on row 11; what there is to see lies in rows 3-14. The player jumps about 3 tiles
high and, walking, 8 or more across: here every step is at most 2 tiles and every gap at most 3,
each first met where a slip costs little. A block with a power-up has ground beside it whose top
is at most 2 below the block's row, so what it lets out can be reached.

Sections, left to right:
  0-19    Walking: coins at walking height, a knee-high dune to hop, a coin block to bump.
  20-40   The first worm, walking on flat ground between the dune and a pipe.
  41-62   The first gap (2), a dune two high beside a row of bricks with a mushroom.
  63-75   The bonus pipe (a coin arrow points down at it); the checkpoint.
  76-96   Stairs of sand up and down, then a worm that turns at the edge of a 3-wide gap.
  97-120  The pipe the bonus room sends you back to; bricks to break over a step.
  121-144 A last gap and dune, then the castle on the plain; a barrier at the screen's right
          edge stops the camera, a cliff behind it the player.
  146-172 The bonus room: one screen of coins, reached through the pipe at 66.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_CACTI  # noqa: E402

W, H, R = 173, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "desert", "Tileset_1.png")
    L.properties.update(name="Sunrise Sands")
    L.ground(0, 144, R)

    # Walking
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)
    L.ground(14, 15, R - 1)  # the knee-high dune
    L.coin_arc(12, 17, R - 2, 2)
    L.bonus(20, R - 4, "coin")

    # The first worm, on flat ground, turning at a pipe and at the dune
    L.enemy(33, R - 1, "worm")
    L.pipe(37, R - 2, R - 1)
    L.coin_row(28, 32, R - 4)

    # The first gap, the dune and the bricks
    L.pit(43, 44)
    L.coin_arc(41, 46, R - 2, 3)
    L.ground(49, 51, R - 2)  # a jump from its top reaches what the blocks let out
    L.brick(52, R - 4, 0)
    L.brick(53, R - 4, 0, "coin")
    L.bonus(54, R - 4, "mush")
    L.brick(55, R - 4, 0)
    L.brick(56, R - 4, 0)

    # The bonus pipe and the checkpoint
    L.pipe(65, R - 2, R - 1)  # the mushroom turns back at it
    L.marker(66, R - 3, "enter")
    L.coins([(65, 4), (66, 4), (65, 5), (66, 5), (64, 6), (65, 6), (66, 6), (67, 6), (65, 7), (66, 7)])
    L.checkpoint(71, R - 1)

    # Stairs up and down, then a worm at a gap's edge
    for i, (c0, c1) in enumerate(((76, 86), (78, 84), (80, 82))):
        L.ground(c0, c1, R - 1 - i)
    L.coin_row(80, 82, R - 4)
    L.enemy(90, R - 1, "worm")
    L.pit(93, 95)
    L.coin_arc(91, 97, R - 2, 3)

    # The way back from the bonus room; bricks over a step
    L.pipe(101, R - 2, R - 1)
    L.marker(102, R - 3, "spawn")
    L.ground(108, 109, R - 1)
    for c in range(110, 115):
        L.brick(c, R - 4, 0, "coin" if c == 112 else None)
    L.coin_row(110, 114, R - 5)

    # The last gap and dune, the castle
    L.pit(121, 123)
    L.coin_arc(119, 125, R - 2, 3)
    L.ground(127, 129, R - 1)
    L.ground(128, 129, R - 2)
    L.coin_row(128, 129, R - 3)
    L.finish(134, R - 1)
    L.barrier(143, R - 1)
    L.ground(143, 144, 0)  # the cliff behind the castle

    # The bonus room
    L.bonus_room(151, R)
    for c in range(154, 162):
        for r in range(R - 3, R):
            L.coin(c, r)
    for c in (155, 157, 159, 161):
        L.bonus(c, R - 4, "coin")
    L.ground(164, 165, R - 1)
    L.coin_arc(163, 167, R - 3, 1)

    # Scenery: what is placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    L.ruin(4, 7, R - 4, R - 1, windows={(5, R - 2)}, pillars={7})
    for c, length in ((154, 3), (160, 2), (163, 4)):
        L.vine(c, 2, length)
    L.dress(0, 144, seed=1, bare=((134, 144),), small=SMALL_WITHOUT_CACTI)
    return L
