"""Level 9, "Canopy Heights": a long way through the rain forest, high and low.
`python3 tools/mapgen/mapgen.py 9` writes assets/Maps/Level9.tmx.

Main ground on row 11, play in rows 3-14. The longest of the forest, with two checkpoints and no
new kind: everything of the forest met so far, closer together and in mixed company. Twice a
higher route runs over the ground: along the canopy (a lift that rises in stops leads up to it)
and on a ledge the wide lift reaches, each with more coins and fewer enemies. The gaps reach 6.

Sections, left to right:
  0-13    Start: forest floor, coins.
  14-31   Two worms and a snail: kick its shell into them.
  32-51   A gentle mound with a skeleton on its top.
  52-101  The canopy: a lift up to ledges with coins and a bird; under them swamps with
          fireballs, a flying fish, a spider hanging from the canopy.
  102-123 The checkpoint; bricks with a star over a step, then worms, a snail and a skeleton.
  124-155 The bonus pipe; a cave with a spider, spikes hanging, a vertical bird at its mouth;
          the pipe the bonus room sends you back to.
  156-183 The second checkpoint; the wide lift up to a ledge of coins, a trampoline to another.
  184-211 A swamp with a fireball and an octopus over it, a flying fish on the bank.
  212-241 A steep mound, two vertical birds over a gap (6).
  242-289 Ledges over a long swamp with a bird, a last gap, the castle; a barrier at the screen's
          right edge stops the camera, a cliff the player.
  293-319 The bonus room: coins and bricks over a stone shelf.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

W, H, R = 320, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "forest", "Tileset_2.png")
    L.properties.update(name="Canopy Heights", countdown=300)
    L.ground(0, 289, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # Two worms and a snail
    L.enemy(19, R - 1, "snail")
    L.enemy(25, R - 1, "worm")
    L.enemy(29, R - 1, "worm")
    L.pipe(32, R - 2, R - 1)  # the shell comes back from it

    # A gentle mound with a skeleton
    L.slope(36, R, 3, up=True, gentle=True)
    L.ground(42, 47, R - 3)
    L.slope(48, R, 3, up=False)
    L.enemy(46, R - 4, "skeleton")
    L.coin_row(42, 47, R - 4)

    # The canopy and what lies under it
    L.platform("vertical_multiple", 54, R - 1)
    for c0, c1 in ((58, 66), (69, 78), (81, 90), (93, 99)):
        L.oneway(c0, c1, R - 6)
        L.coin_row(c0, c1, R - 7)
    L.enemy(84, R - 8, "bird")
    L.fire_pool(63, 67, R, fires=(65,))
    L.enemy(71, R - 1, "ffish")
    L.enemy(76, R - 5, "spider")
    L.fire_pool(85, 89, R, fires=(87,))
    L.coin_arc(61, 69, R - 2, 3)
    L.coin_arc(83, 91, R - 2, 3)

    # The checkpoint, the star and who comes after it
    L.checkpoint(103, R - 1)
    L.ground(106, 107, R - 2)  # a jump from its top reaches the star
    L.brick(109, R - 4, 0)
    L.bonus(110, R - 4, "star")
    L.brick(111, R - 4, 0, "coin")
    for c, kind in ((115, "worm"), (118, "snail"), (122, "skeleton")):
        L.enemy(c, R - 1, kind)
    L.coin_row(114, 121, R - 3)

    # The bonus pipe, a cave, the way back from the bonus room
    L.pipe(126, R - 2, R - 1)
    L.marker(127, R - 3, "enter")
    L.coins([(126, 4), (127, 4), (126, 5), (127, 5), (125, 6), (126, 6), (127, 6), (128, 6), (126, 7), (127, 7)])
    L.cave(132, 146, R - 6, R)
    L.enemy(136, R - 5, "spider")
    L.spikes_down(140, 142, R - 5)
    L.coin_row(138, 144, R - 1)
    L.enemy(149, R - 4, "vbird")
    L.pipe(153, R - 2, R - 1)
    L.marker(154, R - 3, "spawn")

    # The second checkpoint, the wide lift, a trampoline
    L.checkpoint(158, R - 1)
    L.lift("motor_big", 162, R)  # up to a ledge of coins
    L.oneway(167, 172, R - 6)
    L.coin_row(167, 172, R - 7)
    L.trampoline(177, R - 1)
    L.oneway(178, 182, R - 7)
    L.coin_row(178, 182, R - 8)

    # A swamp with a fireball and an octopus, a flying fish
    L.fire_pool(188, 193, R, fires=(191,))
    L.enemy(190, R - 4, "octopus")
    L.coin_arc(186, 195, R - 2, 3)
    L.enemy(200, R - 1, "ffish")

    # A steep mound, two vertical birds over a gap
    L.slope(213, R, 3, up=True)
    L.ground(216, 220, R - 3)
    L.slope(221, R, 3, up=False)
    L.coin_row(216, 220, R - 4)
    L.pit(230, 235)
    L.enemy(231, R - 5, "vbird")
    L.enemy(234, R - 3, "vbird")
    L.coin_arc(228, 237, R - 2, 3)

    # Ledges over a long swamp, a bird, a last gap, the castle
    L.pool(245, 258, R)
    for c0 in (248, 252, 256):
        L.oneway(c0, c0 + 1, R - 2)
        L.coin_row(c0, c0 + 1, R - 3)
    L.enemy(254, R - 7, "bird")
    L.pit(266, 269)
    L.coin_arc(264, 271, R - 2, 3)
    L.finish(279, R - 1)
    L.barrier(288, R - 1)
    L.ground(288, 289, 0)  # the cliff behind the castle

    # The bonus room
    L.bonus_room(298, R)
    L.stone(301, 309, R - 3, R - 3)
    for c in range(301, 310):
        L.brick(c, R - 7, 0, "coin" if c in (303, 307) else None)
        L.coin(c, R - 4)
        L.coin(c, R - 1)
    L.coin_arc(310, 313, R - 3, 1)

    # Scenery: the vines placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    for c, length in ((60, 2), (71, 3), (76, 1), (94, 2), (97, 3)):
        L.vine(c, R - 5, length)
    for c, length in ((134, 2), (144, 1)):
        L.vine(c, R - 5, length)
    for c, length in ((301, 2), (306, 3), (312, 2)):
        L.vine(c, 2, length)
    L.dress(0, 289, seed=9, bare=((279, 289),))
    return L
