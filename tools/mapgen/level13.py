"""Level 13, "Old Mine": a cave under the wild west's rock.
`python3 tools/mapgen/mapgen.py 13` writes assets/Maps/Level13.tmx.

Main ground on row 11, play in rows 3-13. Most of the level runs under a ceiling: spiders drop
from it, a low passage keeps jumps short, and two lifts that climb only while ridden (the motor
platforms) and a lift of many stops carry the player up to the galleries. A bonus area under the
sea, with an octopus.

Sections, left to right:
  0-19    Daylight: the mine's mouth, a worm.
  20-49   The first gallery: two spiders over the path, a worm, the low passage.
  50-84   The shaft: a motor lift up a cliff to the upper gallery, a vertical bird over a spike
          bed there, the way down.
  85-106  The first checkpoint, two spiders, a hedgehog, bricks with a mushroom.
  107-134 The bonus pipe, a lift of many stops up to a high ledge of coins over a spike bed; the
          pipe the bonus area sends you back to.
  135-165 The deep chamber: a second motor lift over a wall, a crab, a hedgehog and a
          worm.
  166-202 Daylight again: the second checkpoint, a pit of 5, a flower, a snail, the castle.
  207-232 The bonus area, under the sea.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_PLANT  # noqa: E402

W, H, R = 234, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "west", "Tileset_3.png")
    L.properties.update(name="Old Mine")
    L.ground(0, 201, R)

    # Daylight
    L.start(3, R - 1)
    L.coin_row(7, 11, R - 1)
    L.enemy(15, R - 1, "worm")

    # The first gallery
    L.ground(20, 49, 0, R - 6)  # the ceiling, rows 0-5
    L.enemy(24, R - 5, "spider")
    L.enemy(30, R - 5, "spider")
    L.coin_row(26, 34, R - 1)
    L.enemy(37, R - 1, "worm")
    L.ground(42, 49, R - 5, R - 4)  # the low passage: three rows of air
    L.coin_row(42, 49, R - 1)

    # The shaft and the upper gallery
    L.ground(50, 84, 0, 1)
    L.lift("motor", 56, R)
    L.ground(58, 79, R - 4)  # the cliff, too high to jump, and the gallery's floor, under the lift's top
    L.coin_row(60, 63, R - 5)
    L.enemy(75, R - 5, "hedgehog")
    L.spikes(66, 71, R - 5)
    L.enemy(68, R - 8, "vbird")
    L.coin_row(66, 71, R - 8)
    L.ground(80, 84, R - 2)  # a step down
    L.coin_arc(78, 84, R - 6, 1)

    # Spiders, a hedgehog and the mushroom
    L.ground(85, 106, 0, R - 6)
    L.checkpoint(87, R - 1)
    L.enemy(92, R - 5, "spider")
    L.enemy(99, R - 5, "spider")
    L.enemy(103, R - 1, "hedgehog")
    L.ground(94, 94, R - 2)  # a step, a jump from the top of the bricks
    L.brick(96, R - 4, 0)
    L.brick(97, R - 4, 0, "mush")
    L.brick(98, R - 4, 0)

    # The bonus pipe and the lift of many stops
    L.ground(107, 134, 0, 1)
    L.pipe(109, R - 2, R - 1)
    L.marker(110, R - 3, "enter")
    L.coins([(109, 5), (110, 5), (108, 6), (109, 6), (110, 6), (111, 6), (109, 7), (110, 7)])
    L.platform("vertical_multiple", 114, R - 1)
    L.ledge(118, 126, R - 6)
    L.coin_row(118, 126, R - 7)
    L.spikes(120, 124, R - 1)
    L.pipe(131, R - 2, R - 1)
    L.marker(132, R - 3, "spawn")

    # The deep chamber
    L.ground(135, 165, 0, R - 9)
    L.lift("motor", 140, R)
    L.ground(142, 146, R - 4)  # a wall too high to jump, just under the lift's top
    L.coin_row(142, 146, R - 5)
    L.enemy(148, R - 1, "crab")
    L.enemy(152, R - 1, "hedgehog")
    L.enemy(155, R - 5, "spider")
    L.enemy(158, R - 1, "worm")
    L.coin_row(150, 162, R - 3)

    # Daylight again, the castle
    L.checkpoint(169, R - 1)
    L.pit(172, 176)
    L.coin_arc(170, 178, R - 3, 2)
    L.ground(177, 177, R - 2)  # a step, a jump from the top of the block
    L.bonus(179, R - 4, "flower")
    L.enemy(182, R - 1, "snail")
    L.finish(190, R - 1)
    L.barrier(200, R - 1)
    L.ground(200, 201, 0)

    # The bonus area, under the sea
    L.bonus_room(212, R)
    for c0, r in ((215, R - 3), (222, R - 3)):
        L.stone(c0, c0 + 3, r, r)
        L.coin_row(c0, c0 + 3, r - 1)
    L.coin_row(211, 214, R - 1)
    L.coin_row(219, 221, R - 1)
    L.enemy(220, R - 5, "octopus")
    L.enemy(229, R - 5, "sea_fish")

    L.ruin(20, 165, 1, R - 1)  # the rock face behind the galleries
    L.dress(0, 199, seed=13, bare=((20, 165), (188, 199)), small=SMALL_WITHOUT_PLANT)
    return L
