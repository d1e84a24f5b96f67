"""Level 14, "High Mesa": stairs of ledges and a high road over the wild west's water holes.
`python3 tools/mapgen/mapgen.py 14` writes assets/Maps/Level14.tmx.

Main ground on row 11, play in rows 3-13. A stair of floating ledges over the water climbs to a
mesa too high to jump from the ground; past the water holes a big lift carries the player up to
a high road of ledges full of coins, while the road below has the enemies and the water. Flying
fish leap out at the banks.

Sections, left to right:
  0-18    Start, a cactus.
  19-63   The stair of ledges over the water up to the mesa, a turtle and bricks on top, a bird.
  64-84   Down into the water holes: a sliding platform, flying fish on the island, a fireball
          leaping out of the second hole.
  85-140  The first checkpoint; the big lift up to the high road (coins, a bird in its gaps), and
          the low road under it (water holes, a frog, a worm).
  141-180 The bonus pipe, the trampoline up to a ledge with a star, a frog, a water hole with
          a fireball, a flying fish.
  181-231 The pipe the bonus area sends you back to, the second checkpoint, a chain swinging over
          the path, a worm, the castle.
  240-266 The bonus area.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_PLANT  # noqa: E402

W, H, R = 267, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "west", "Tileset_3.png")
    L.properties.update(name="High Mesa")
    L.ground(0, 233, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)
    L.enemy(14, R - 1, "cactus")

    # The stair of ledges over the water, up to the mesa
    L.pool(19, 36, R)
    for c0, r in ((21, R - 1), (27, R - 3), (33, R - 5)):
        L.ledge(c0, c0 + 2, r)
        L.coin_row(c0, c0 + 2, r - 1)
    L.ground(37, 62, R - 5)  # the mesa, too high to jump from the ground
    L.enemy(49, R - 6, "turtle")
    L.ground(51, 51, R - 6, R - 6)  # a knob, a jump from the top of the bricks
    L.brick(53, R - 8, 1)
    L.brick(54, R - 8, 1, "mush")
    L.brick(55, R - 8, 1)
    L.coin_row(56, 61, R - 6)
    L.enemy(58, R - 8, "bird")

    # The water holes
    L.pool(66, 70, R)
    L.platform("horizontal", 66, R - 2)
    L.ground(71, 73, R)
    L.enemy(72, R - 1, "ffish")
    L.pool(74, 78, R)
    L.enemy(76, R + 1, "fireball")
    L.coin_arc(64, 71, R - 3, 2)
    L.coin_arc(73, 80, R - 3, 2)

    # The high road and the low road
    L.checkpoint(83, R - 1)
    L.lift("motor_big", 88, R)
    L.pool(99, 102, R)
    L.pool(115, 118, R)
    for c0, c1 in ((92, 100), (103, 110), (114, 122), (126, 134)):
        L.ledge(c0, c1, R - 4)
        L.coin_row(c0, c1, R - 5)
    L.enemy(112, R - 6, "bird")
    L.enemy(108, R - 1, "frog")
    L.enemy(111, R - 1, "turtle")
    L.enemy(124, R - 1, "worm")
    L.enemy(131, R - 1, "worm")
    L.bonus(138, R - 4, "coin")

    # The bonus pipe and the star's ledge
    L.pipe(144, R - 2, R - 1)
    L.marker(145, R - 3, "enter")
    L.coins([(144, 4), (145, 4), (144, 5), (145, 5), (143, 6), (144, 6), (145, 6), (146, 6), (144, 7), (145, 7)])
    L.trampoline(151, R - 1)
    L.ledge(154, 160, R - 4)
    L.ground(158, 158, R - 6, R - 5)  # a knob, a jump from the top of the block
    L.bonus(159, R - 7, "star")
    L.coin_row(154, 157, R - 5)
    L.enemy(163, R - 1, "frog")
    L.pool(168, 173, R)
    L.enemy(170, R + 1, "fireball")
    L.enemy(175, R - 1, "ffish")
    L.enemy(179, R - 1, "worm")
    L.coin_arc(166, 174, R - 3, 3)

    # The way back, the castle
    L.pipe(184, R - 2, R - 1)
    L.marker(185, R - 3, "spawn")
    L.checkpoint(190, R - 1)
    L.enemy(193, R - 4, "chain")  # its ball sweeps down to a walker's head: pass as it swings up
    L.ground(196, 205, R - 1)
    L.ground(198, 205, R - 2)
    L.enemy(202, R - 3, "worm")
    L.coin_row(198, 205, R - 3)
    L.enemy(210, R - 1, "frog")
    L.finish(221, R - 1)
    L.barrier(232, R - 1)
    L.ground(232, 233, 0)

    # The bonus area
    L.bonus_room(245, R)
    for c0 in (247, 252, 257):
        L.ledge(c0, c0 + 2, R - 3)
        L.coin_row(c0, c0 + 2, R - 4)
        L.coin_row(c0, c0 + 2, R - 1)
    L.trampoline(250, R - 1)
    for r in range(4, R - 2):
        L.coin(250, r)

    L.dress(0, 231, seed=14, bare=((219, 231),), small=SMALL_WITHOUT_PLANT)
    return L
