"""Level 20, "The Throne Room": the last castle level, which ends with a boss.
`python3 tools/mapgen/mapgen.py 20` writes assets/Maps/Level20.tmx.

Main ground on row 11, play in rows 3-14. A last run through everything the castle has thrown,
shorter than the levels before it, then the throne room: a column of barriers closes it behind
the player (and starts the boss's music), the end wall, with the barrier where the camera stops,
closes it ahead, and a crab of 50 hit points (five stomps, or five fireballs) runs along its
floor, under two ledges to jump from; each stomp throws the player back. Defeating it clears
the level; there is no castle gate.

Sections, left to right:
  0-12    Start.
  13-40   A pool of 7 with a fireball under a winged bird; a skeleton; bricks with a mushroom
          and a flower; a hedgehog.
  41-72   A corridor under a roof: spiders, a chain, hanging spikes where it comes low; the
          checkpoint.
  73-110  A pool of 8 with a falling platform and two fireballs; a lift over a frog to a ledge;
          a saw; a pool of 6.
  111-125 The antechamber: a star, a snail, the second checkpoint.
  126-151 The throne room: the barriers at 128, the boss, the end wall from 150.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_TORCHES_AND_ROCKS  # noqa: E402

W, H, R = 153, 20, 11  # width, height, main ground row
ROOF = 3  # the corridor's roof: rows 0-3
ARENA, END = 128, 150  # the throne room's barriers and its end wall


def build():
    L = Level(W, H, "castle", "Tileset_5.png")
    L.properties.update(name="The Throne Room", countdown=180)
    L.ground(0, W - 1, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(6, 10, R - 1)

    # The first pool, a skeleton, the mushroom and the flower
    L.fire_pool(14, 20, R, (17,))
    L.enemy(17, R - 7, "vbird")
    L.coin_arc(13, 21, R - 4, 2)
    L.enemy(27, R - 1, "skeleton")
    L.ground(30, 30, R - 1)  # steps on both sides, a jump from the top of the blocks
    L.ground(38, 38, R - 1)
    L.enemy(40, R - 1, "hedgehog")
    L.brick(32, R - 3)
    L.bonus(33, R - 3, "mush")
    L.brick(34, R - 3, 1)
    L.bonus(35, R - 3, "flower")
    L.brick(36, R - 3)

    # The corridor under the roof
    L.ground(42, 72, 0, ROOF)
    L.ground(44, 52, ROOF + 1, ROOF + 2)
    L.enemy(46, ROOF + 3, "spider")
    L.enemy(48, ROOF + 3, "spider")
    L.enemy(50, ROOF + 3, "spider")
    L.coin_row(44, 52, R - 1)
    L.enemy(57, R - 4, "chain")
    L.ground(62, 68, ROOF + 1, R - 5)
    L.spikes_down(62, 68, R - 4)
    L.coin_row(62, 68, R - 1)
    L.checkpoint(71, R - 1)

    # The pool with the falling platform, the lift, a saw, the last pool
    L.fire_pool(76, 83, R, (77, 82))
    L.platform("gravity", 79, R - 1)
    L.coin_arc(75, 84, R - 5, 2)
    L.lift("motor", 88, R)
    L.ledge(91, 97, R - 5)
    L.coin_row(91, 97, R - 6)
    L.enemy(94, R - 1, "frog")
    L.enemy(100, R - 1, "saw")
    L.fire_pool(105, 110, R, (107,))
    L.coin_arc(104, 111, R - 4, 2)

    # The antechamber
    L.ground(115, 115, R - 1)  # a step, a jump from the top of the blocks
    L.brick(117, R - 3, 2)
    L.bonus(118, R - 3, "star")
    L.brick(119, R - 3, 2, "coin")
    L.enemy(121, R - 1, "snail")
    L.checkpoint(123, R - 1)

    # The throne room
    for r in range(R - 7, R):
        L.barrier(ARENA, r)
    L.oneway(136, 138, R - 4)
    L.oneway(140, 142, R - 4)
    L.enemy(141, R - 1, "crab", boss=True, hp=50)
    L.ground(END, W - 1, 0)  # the end wall
    L.barrier(END, R - 1)

    # Scenery
    L.ruin(42, 72, ROOF + 1, R - 1, windows={(c, 7) for c in range(46, 72, 12)}, pillars=range(42, 73, 8))
    L.ruin(ARENA + 1, END - 1, 4, R - 1, windows={(c, 6) for c in range(ARENA + 3, END, 5)},
           pillars=(ARENA + 1, END - 1))
    for c in (ARENA + 3, ARENA + 8, END - 8, END - 3):  # banners along the throne room's walls
        L.tall_plant(c, R - 1, 2)
    L.dress(0, 125, seed=20, bare=((42, 72),), small=SMALL_TORCHES_AND_ROCKS)
    return L
