"""Level 15, "Ghost Town": the last and longest wild-west level.
`python3 tools/mapgen/mapgen.py 15` writes assets/Maps/Level15.tmx.

Main ground on row 11, play in rows 3-13. Everything of the wild west together, along an empty
town's street: skeletons that wait for the player and then walk and throw bones, saws running on
the rail bridge, crabs, cacti, turtles; the roofs are a higher road. A bonus area under the sea.

Sections, left to right:
  0-19    Start, at the edge of town, a worm.
  20-52   The main street: a snail, a skeleton, bricks with a coin, a mushroom with a step to
          reach it, a cactus on a crate.
  53-85   The saloon: crates up to its roof and down, a skeleton on the street behind it.
  86-112  The first checkpoint; the rail bridge over the ravine, two saws running on it.
  113-140 Two crabs, a cactus, the bonus pipe.
  141-178 The roofs: a turtle below, a skeleton on a roof, a gap between the houses.
  179-205 The pipe the bonus area sends you back to, the second checkpoint.
  206-262 Out of town: a wide ravine under a bird, cacti on mesas, a saw, a crab, a turtle,
          bricks with a flower, a hedgehog.
  263-287 The castle.
  296-322 The bonus area, under the sea.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

W, H, R = 323, 20, 11  # width, height, main ground row
# Rocks and tufts on the open ground: no cactus, and no skull where skeletons walk.
SMALL_WITHOUT_SKULL = ('rock', 'grass_tuft', 'rock', 'grass_tuft', 'rock')


def house(L, c0, c1, roof):
    """A house front in the background, its roof a solid ledge on row `roof`."""
    L.ruin(c0, c1, roof + 1, R - 1, windows={(c, r) for c in range(c0 + 1, c1, 2) for r in (roof + 2, R - 2)})
    L.ledge(c0, c1, roof)


def build():
    L = Level(W, H, "west", "Tileset_3.png")
    L.properties.update(name="Ghost Town", countdown=250)
    L.ground(0, 288, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 11, R - 1)
    L.enemy(16, R - 1, "worm")

    # The main street
    house(L, 20, 26, R - 5)
    L.enemy(28, R - 1, "snail")
    L.brick(31, R - 4, 2)
    L.brick(32, R - 4, 2, "coin")
    L.brick(33, R - 4, 2)
    L.enemy(36, R - 1, "skeleton")
    L.ground(38, 38, R - 2)  # a step, a jump from the top of the block
    L.bonus(40, R - 4, "mush")
    L.stone(46, 47, R - 1, R - 1)  # a crate
    L.enemy(47, R - 2, "cactus")
    house(L, 42, 50, R - 5)

    # The saloon
    L.stone(55, 56, R - 1, R - 1)  # crates up to its roof
    L.stone(57, 58, R - 3, R - 1)
    house(L, 60, 70, R - 5)
    L.coin_row(60, 70, R - 6)
    L.coin_row(62, 68, R - 1)
    L.stone(72, 73, R - 2, R - 1)  # and down again
    L.stone(74, 74, R - 1, R - 1)
    L.enemy(80, R - 1, "skeleton")

    # The rail bridge
    L.checkpoint(87, R - 1)
    L.pit(92, 106)
    L.bridge(92, 106, R)
    L.enemy(94, R - 1, "saw")
    L.enemy(101, R - 1, "saw")
    L.coin_row(92, 106, R - 4)
    L.enemy(110, R - 1, "snail")

    # Crabs, a cactus, the bonus pipe
    L.enemy(114, R - 1, "crab")
    L.enemy(121, R - 1, "crab")
    L.ground(125, 127, R - 1)
    L.enemy(126, R - 2, "cactus")
    L.pipe(133, R - 2, R - 1)
    L.marker(134, R - 3, "enter")
    L.coins([(133, 4), (134, 4), (133, 5), (134, 5), (132, 6), (133, 6), (134, 6), (135, 6), (133, 7), (134, 7)])

    # The roofs
    L.stone(141, 142, R - 2, R - 1)
    house(L, 143, 152, R - 4)
    L.enemy(148, R - 1, "turtle")
    house(L, 155, 164, R - 4)
    L.enemy(162, R - 5, "skeleton")
    L.coin_row(143, 164, R - 5)
    L.pit(166, 169)
    L.coin_arc(165, 170, R - 4, 2)
    house(L, 171, 177, R - 4)

    # The way back, the second checkpoint
    L.pipe(183, R - 2, R - 1)
    L.marker(184, R - 3, "spawn")
    L.checkpoint(190, R - 1)
    L.bonus(196, R - 4, "coin")
    L.bonus(197, R - 4, "coin")
    L.enemy(201, R - 1, "cactus")

    # Out of town
    L.pit(208, 214)
    L.coin_arc(206, 216, R - 3, 3)
    L.enemy(211, R - 7, "bird")  # over the ravine
    L.ground(218, 222, R - 2)
    L.enemy(221, R - 3, "cactus")
    L.enemy(227, R - 1, "saw")
    L.ground(233, 238, R - 2)
    L.enemy(236, R - 3, "skeleton")
    L.pit(239, 242)
    L.ground(243, 247, R - 2)
    L.coin_arc(237, 244, R - 5, 1)
    L.enemy(245, R - 3, "crab")
    L.enemy(252, R - 1, "turtle")
    L.ground(254, 254, R - 2)  # a step, a jump from the top of the bricks
    L.brick(256, R - 4, 2)
    L.brick(257, R - 4, 2, "flower")
    L.brick(258, R - 4, 2)

    L.enemy(262, R - 1, "hedgehog")
    L.enemy(266, R - 1, "crab")

    # The castle
    L.finish(276, R - 1)
    L.barrier(287, R - 1)
    L.ground(287, 288, 0)

    # The bonus area, under the sea
    L.sea_room(301, R, [(306, R - 6, "sea_fish"), (312, R - 7, "sea_fish"), (318, R - 7, "sea_fish")])

    L.dress(0, 286, seed=15, bare=((20, 177), (274, 286)), small=SMALL_WITHOUT_SKULL)
    return L
