"""Level 5, "Canyon Run": the last of the desert, where what was learned comes together.
`python3 tools/mapgen/mapgen.py 5` writes assets/Maps/Level5.tmx.

Main ground on row 11, play in rows 3-14. New here: the hedgehog, the saw, the turtle, the bird
that swoops, a lift that rises only while stood on, a platform that zigzags over a gap, a
fireball leaping out of water, the skeleton, a spider under an overhang, a swinging chain, a
big lift, a lift that rises in stops, and a bonus room under the sea with its fish and an
octopus. They now come two or three together. A higher route over the ledges, reached by the
lift, skips the enemies below and has more coins. The gaps grow to 7, with a platform over the
widest; nothing needs a pixel-exact jump. Three checkpoints for its length.

Sections, left to right:
  0-13    Start: flat sand, coins.
  14-27   The first hedgehog, on open ground.
  28-39   The first saw, running to and fro on the floor.
  40-61   Bricks with a star over the floor, a step beside them; worms and a turtle to run
          through while it shines.
  62-87   The checkpoint; a lift up to the high route (ledges and coins), under it spikes, a
          hedgehog and a bird.
  88-101  The zigzag platform over a 7-wide gap.
  102-121 The bonus pipe; a mesa with a cactus, a vertical bird over the way down.
  122-145 A bridge over water with a turtle on it; the pipe the bonus room sends you back to.
  146-173 The second checkpoint, a steep dune with a saw on its top and a hedgehog below.
  174-197 A water hole with a fireball leaping out of it; the first skeleton on open ground.
  198-217 The third checkpoint; an overhang, a spider under it.
  218-249 A chain swinging over the path; a big lift up to a ledge of coins; a lift that
          rises in stops.
  250-291 Falling platforms over a gap, spikes, a last gap, the castle; a barrier at the
          screen's right edge stops the camera, a cliff the player.
  295-321 The bonus room under the sea: sea fish, an octopus, coins.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_CACTI  # noqa: E402

W, H, R = 322, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "desert", "Tileset_1.png")
    L.properties.update(name="Canyon Run", countdown=250)
    L.ground(0, 291, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # The first hedgehog, the first saw
    L.enemy(24, R - 1, "hedgehog")
    L.enemy(32, R - 1, "saw")
    L.coin_arc(30, 37, R - 2, 3)

    # The star and what to run through
    L.ground(41, 42, R - 2)  # a jump from its top reaches the star
    L.brick(44, R - 4, 1)
    L.bonus(45, R - 4, "star")
    L.brick(46, R - 4, 1, "coin")
    L.brick(47, R - 4, 1)
    for c, kind in ((51, "worm"), (57, "turtle")):
        L.enemy(c, R - 1, kind)
    L.coin_row(50, 58, R - 3)

    # The checkpoint, the lift and the high route
    L.checkpoint(63, R - 1)
    L.platform("motor", 67, R - 1)
    for c0, c1 in ((70, 74), (77, 81), (84, 87)):
        L.oneway(c0, c1, R - 5)
        L.coin_row(c0, c1, R - 6)
    L.spikes(73, 74, R - 1)
    L.enemy(79, R - 1, "hedgehog")
    L.enemy(83, R - 3, "bird")

    # The zigzag platform over a wide gap
    L.pit(91, 97)
    L.platform("zigzag", 90, R - 1)
    L.coin_arc(89, 99, R - 3, 3)

    # The bonus pipe, a mesa with a cactus, a vertical bird
    L.pipe(103, R - 2, R - 1)
    L.marker(104, R - 3, "enter")
    L.coins([(103, 4), (104, 4), (103, 5), (104, 5), (102, 6), (103, 6), (104, 6), (105, 6), (103, 7), (104, 7)])
    L.ground(109, 115, R - 2)
    L.enemy(114, R - 3, "cactus")
    L.coin_row(110, 113, R - 3)
    L.enemy(118, R - 4, "vbird")

    # A bridge over water with a turtle on it, the way back from the bonus room
    L.pool(124, 133, R)
    L.bridge(124, 133, R)
    L.enemy(130, R - 1, "turtle")
    L.coin_row(125, 132, R - 3)
    L.pipe(139, R - 2, R - 1)
    L.marker(140, R - 3, "spawn")

    # The second checkpoint, a steep dune with a saw on top
    L.checkpoint(146, R - 1)
    L.slope(151, R, 3, up=True)
    L.ground(154, 162, R - 3)
    L.slope(163, R, 3, up=False)
    L.enemy(156, R - 4, "saw")
    L.coin_row(154, 162, R - 6)
    L.enemy(169, R - 1, "hedgehog")

    # A water hole with a fireball leaping out of it; the first skeleton on open ground
    L.pool(178, 181, R)
    L.enemy(179, R + 1, "fireball")
    L.coin_arc(176, 183, R - 2, 3)
    L.enemy(193, R - 1, "skeleton")

    # The third checkpoint; an overhang of the canyon's wall with a spider under it (the sky
    # stays behind it, so that the dark spider shows)
    L.checkpoint(198, R - 1)
    L.ground(202, 216, 0, R - 6)
    L.enemy(206, R - 5, "spider")
    L.coin_row(203, 215, R - 1)

    # A chain swinging over the path; a big lift up to a ledge of coins; a lift that rises in
    # stops, coins at its stops
    L.enemy(222, R - 4, "chain")  # its ball sweeps down to a walker's head: pass as it swings up
    L.lift("motor_big", 228, R)
    L.ledge(233, 240, R - 5)
    L.coin_row(233, 240, R - 6)
    L.platform("vertical_multiple", 244, R - 1)
    for r in (R - 3, R - 5, R - 7):
        L.coin_row(244, 246, r - 1)

    # Falling platforms over a gap, spikes, a last gap, the castle
    L.pit(253, 258)
    L.platform("gravity", 254, R - 2)
    L.platform("gravity", 257, R - 3)
    L.coin_row(253, 258, R - 5)
    L.spikes(263, 264, R - 1)
    L.pit(270, 273)
    L.coin_arc(261, 266, R - 2, 2)
    L.coin_arc(268, 275, R - 2, 3)
    L.finish(281, R - 1)
    L.barrier(290, R - 1)
    L.ground(290, 291, 0)  # the cliff behind the castle

    # The bonus room, under the sea
    L.bonus_room(300, R)
    L.enemy(305, R - 4, "sea_fish")
    L.enemy(312, R - 6, "sea_fish")
    L.enemy(309, R - 2, "octopus")
    for c in range(302, 315):
        L.coin(c, R - 1)
    L.coin_arc(302, 308, R - 5, 2)
    L.coin_arc(308, 314, R - 6, 2)

    # Scenery: what is placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    L.ruin(58, 61, R - 4, R - 1, windows={(59, R - 2)}, pillars={61})
    for c, length in ((303, 2), (310, 3), (316, 2)):
        L.vine(c, 2, length)
    L.dress(0, 291, seed=5, bare=((281, 291),), small=SMALL_WITHOUT_CACTI)
    return L
