"""Level 2, "Canopy Trail": the rain-forest level.
The fixed map tests/data/levels/Level2.tmx as it was when the recorded runs of tests/data were
made: written from this script by tools/mapgen as both were then, and saved by Tiled with its
templates detached (each object a tile with what its template gave it), so that it needs nothing
beside it. The shipped level 2 is another map.

Same frame as level 1 (rows 3-13 in play, main ground on row 11). New here: the green swamp,
which kills on touch, spikes, hopping frogs, hedgehogs, birds, a bridge that crumbles, moving and
falling platforms, a trampoline. Every gap of the main path is at most 4 tiles and every step at
most 2; the platforms make the wide swamps easier but are never the only way over. What a block
lets out sits on top of it, so every block with a power-up has ground within a jump of its row,
at most 2 below the row's top.

Sections, left to right:
  0-21    Start: forest floor, coins at walking height, a first narrow swamp to hop.
  22-44   Canopy steps: the ground climbs two steps, blocks above the top one (a mushroom)
          and a worm on it; from there up to a canopy shelf with bricks; a frog below, a pipe.
  45-70   The swamp bridge: planks across the swamp, three of them crumble away; a snail on it.
  71-97   Spikes and hedgehogs: spike beds to hop, a hedgehog, a step before a brick tree with
          a flower, the first checkpoint.
  98-124  Moving platforms over a wide swamp with an island in the middle; a lift up to a coin
          shelf; the trampoline.
  125-150 The bonus pipe, a bird, a frog; the pipe the bonus room sends you back to.
  151-178 Falling platforms over the swamp beside two pillars; the second checkpoint; a step
          before blocks with a star.
  179-205 The high road: a climb over a spiked dip, a turtle, a hedgehog, a bird.
  206-227 The castle; a barrier at the screen's right edge stops the camera, a cliff the player.
  234-260 The bonus room, reached through the pipe at 128.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SCENERY  # noqa: E402

W, H, R = 261, 20, 11  # width, height, main ground row


def swamp(L, c0, c1):
    """A swamp between banks: a gap whose water, one row below the banks, kills on touch."""
    L.clear(c0, c1)
    L.liquid(c0, c1, R + 1)


def build():
    L = Level(W, H, "forest", "Tileset_2.png")
    L.ground(0, 227, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)
    swamp(L, 15, 16)
    L.coin_arc(13, 18, R - 2, 2)

    # Canopy steps
    L.ground(22, 33, R - 1)
    L.ground(27, 33, R - 2)
    L.enemy(30, R - 3, "worm")
    L.bonus(28, R - 6, "coin")
    L.bonus(31, R - 6, "mush")
    L.ledge(35, 39, R - 4)  # the canopy shelf, two up from the top step
    L.coin_row(35, 39, R - 5)
    L.brick(36, R - 8, 1)
    L.bonus(37, R - 8, "coin")
    L.brick(38, R - 8, 1)
    L.enemy(38, R - 1, "frog")
    L.pipe(42, R - 2, R - 1)
    L.coin_arc(40, 45, R - 4, 1)

    # The swamp bridge
    swamp(L, 48, 58)
    L.bridge(48, 51, R)
    for c in range(52, 55):
        L.crumble(c, R)
    L.bridge(55, 58, R)
    L.enemy(50, R - 1, "snail")
    L.coin_row(52, 54, R - 3)
    L.coin_arc(60, 66, R - 2, 2)

    # Spikes and hedgehogs
    L.spikes(70, 71, R - 1)
    L.coin_arc(68, 73, R - 3, 1)
    L.enemy(78, R - 1, "hedgehog")
    L.ground(80, 80, R - 2)  # a step, a jump from the top of the brick tree
    L.ground(82, 84, R - 1)
    L.spikes(85, 86, R - 1)
    L.ground(87, 89, R - 1)
    L.brick(82, R - 4, 0)
    L.bonus(83, R - 4, "flower")
    L.brick(84, R - 4, 0)
    L.brick(88, R - 5, 0, "coin")
    L.coin_row(85, 86, R - 3)
    L.checkpoint(93, R - 1)

    # Moving platforms, the lift and the trampoline
    swamp(L, 98, 101)
    L.ground(102, 103, R - 1)  # the island
    swamp(L, 104, 107)
    L.platform("horizontal", 99, R - 3)
    L.platform("horizontal", 104, R - 3)
    L.coin_arc(97, 102, R - 4, 2)
    L.coin_arc(103, 108, R - 4, 2)
    L.platform("vertical", 112, R - 2)
    L.ledge(114, 119, R - 5)
    L.coin_row(114, 119, R - 6)
    L.brick(116, R - 8, 1, "coin")
    L.enemy(118, R - 1, "worm")
    L.trampoline(121, R - 1)  # another way up to the shelf
    for r in range(3, R - 2):
        L.coin(121, r)

    # The bonus pipe
    L.pipe(128, R - 2, R - 1)
    L.marker(129, R - 3, "enter")
    L.coins([(128, 4), (129, 4), (128, 5), (129, 5), (127, 6), (128, 6), (129, 6), (130, 6),
             (128, 7), (129, 7)])
    L.enemy(136, R - 6, "bird")
    L.enemy(139, R - 1, "frog")
    L.ground(141, 143, R - 1)
    L.coin_row(141, 143, R - 3)
    L.pipe(147, R - 2, R - 1)
    L.marker(148, R - 3, "spawn")

    # Falling platforms
    swamp(L, 152, 155)
    L.ground(156, 157, R - 1)  # a pillar in the swamp
    swamp(L, 158, 161)
    L.ground(162, 163, R - 1)
    L.platform("gravity", 153, R - 2)
    L.platform("gravity", 159, R - 2)
    L.coin_row(153, 154, R - 4)
    L.coin_row(159, 160, R - 4)
    L.checkpoint(166, R - 1)
    L.enemy(169, R - 1, "snail")
    L.bonus(173, R - 4, "coin")
    L.brick(174, R - 4, 2)
    L.bonus(175, R - 4, "star")
    L.brick(176, R - 4, 2)
    L.ground(171, 171, R - 2)  # a step, a jump from the top of the blocks

    # The high road
    L.ground(180, 183, R - 1)
    L.ground(182, 183, R - 2)
    L.ground(184, 186, R - 1)  # the dip, lined with spikes
    L.spikes(184, 186, R - 2)
    L.ground(187, 192, R - 2)
    L.enemy(190, R - 3, "turtle")
    L.coin_arc(182, 188, R - 4, 2)
    L.ground(193, 196, R - 1)
    L.enemy(200, R - 1, "hedgehog")
    L.enemy(198, R - 7, "bird")
    L.coin_row(197, 203, R - 3)

    # The castle
    L.finish(215, R - 1)
    L.barrier(226, R - 1)
    L.ground(226, 227, 0)

    # The bonus room
    L.bonus_room(239, R)
    for c0, r in ((241, R - 2), (244, R - 4), (248, R - 2)):
        L.stone(c0, c0 + 2, r, r)
        L.coin_row(c0, c0 + 2, r - 1)
    for c0, c1 in ((238, 240), (244, 247), (251, 254)):  # the floor, not under the low stones
        L.coin_row(c0, c1, R - 1)
    L.bonus(243, R - 6, "star")  # over the first stone, its top two above the middle one

    # Scenery
    for c, r in ((1, 2), (12, 1), (24, 3), (36, 1), (47, 2), (60, 1), (75, 3), (89, 1), (100, 2),
                 (113, 1), (133, 2), (145, 1), (158, 3), (170, 1), (184, 2), (197, 1), (210, 2),
                 (220, 1)):
        L.cloud(c, r, 3 if (c // 5) % 2 else 4)
    L.tall_plant(6, R - 1, 3)
    L.bush(10, R - 1)
    L.put(SCENERY, 19, R - 1, 'plant_flower')
    L.put(SCENERY, 20, R - 1, 'plant_small')
    for c in (35, 37, 39):
        L.vine(c, R - 3, 2 if c != 37 else 1)
    L.put(SCENERY, 23, R - 2, 'grass_tuft')
    L.put(SCENERY, 35, R - 1, 'rock')
    L.tall_plant(40, R - 1, 2)
    L.put(SCENERY, 46, R - 1, 'sign_arrow')
    L.put(SCENERY, 59, R - 1, 'plant_flower')
    L.bush(62, R - 1, 4)
    L.put(SCENERY, 67, R - 1, 'fence')
    L.put(SCENERY, 68, R - 1, 'fence')
    L.tall_plant(75, R - 1, 4)
    L.put(SCENERY, 81, R - 1, 'plant_small')
    L.put(SCENERY, 88, R - 2, 'plant_flower')
    L.put(SCENERY, 91, R - 1, 'grass_tuft')
    L.bush(94, R - 1)
    for c in (114, 117, 119):
        L.vine(c, R - 4, 2 if c != 117 else 3)
    L.put(SCENERY, 110, R - 1, 'rock')
    L.tall_plant(126, R - 1, 3)
    L.bush(132, R - 1)
    L.put(SCENERY, 142, R - 2, 'plant_small')
    L.tall_plant(145, R - 1, 2)
    L.put(SCENERY, 150, R - 1, 'sign_arrow')
    L.bush(163, R - 1, 3)
    L.tall_plant(169, R - 1, 4)
    L.put(SCENERY, 178, R - 1, 'plant_flower')
    L.put(SCENERY, 188, R - 3, 'grass_tuft')
    L.tall_plant(191, R - 3, 2)
    L.put(SCENERY, 195, R - 2, 'rock')
    L.bush(204, R - 1)
    L.tall_plant(208, R - 1, 3)
    L.put(SCENERY, 211, R - 1, 'plant_flower')
    L.tall_plant(221, R - 1, 4)
    for c, length in ((243, 2), (248, 3), (252, 2)):
        L.vine(c, 2, length)
    return L
