"""Level 7, "Ember Bog": fire out of the swamps, skeletons in the forest, a lift for four.
`python3 tools/mapgen/mapgen.py 7` writes assets/Maps/Level7.tmx.

Main ground on row 11, play in rows 3-14. Fireballs leap out of the swamps where a jump over
them would pass, skeletons wait until they see the player and then walk and throw bones, and a
wide lift level with the ground rises while stood on. A trampoline is the way up a cliff too high
to jump. A bonus room under the sea with an octopus. Frogs and vertical birds come back among
them; the gaps reach 4.

Sections, left to right:
  0-13    Start: forest floor, coins.
  14-25   A frog, a swamp (3) with a fireball leaping out of it.
  26-43   The first skeleton, on open ground.
  44-63   A trampoline up a cliff five high; a step down at its far end.
  64-81   Bricks with a mushroom, a vertical bird over the way on; the checkpoint.
  82-101  Two swamps (4) with fireballs, an island between them.
  102-129 The bonus pipe; a mound with a skeleton on it and a frog below; the pipe the bonus room
          sends you back to.
  130-151 The second checkpoint; a platform sliding over a wide swamp (6); the wide lift up to
          a ledge of coins.
  152-171 A cave: a skeleton throwing bones under its roof.
  172-209 Slopes and a frog, a last swamp with its fireball, the castle; a barrier at the
          screen's right edge stops the camera, a cliff the player.
  213-239 The bonus room under the sea: an octopus and sea fish over coins.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

W, H, R = 240, 20, 11  # width, height, main ground row


def build():
    L = Level(W, H, "forest", "Tileset_2.png")
    L.properties.update(name="Ember Bog", countdown=230)
    L.ground(0, 209, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 10, R - 1)

    # A frog, a swamp with a fireball
    L.enemy(16, R - 1, "frog")
    L.fire_pool(21, 23, R, fires=(22,))
    L.coin_arc(19, 25, R - 2, 3)

    # The first skeleton
    L.enemy(38, R - 1, "skeleton")
    L.coin_row(30, 34, R - 1)

    # A trampoline up the cliff
    L.trampoline(46, R - 1)
    L.ground(49, 60, R - 5)
    L.coin_row(50, 59, R - 6)
    L.ground(61, 63, R - 3)  # a step on the way down

    # The mushroom, a vertical bird, the checkpoint
    L.ground(66, 67, R - 2)  # a jump from its top reaches what the blocks let out
    L.brick(69, R - 4, 2)
    L.bonus(70, R - 4, "mush")
    L.brick(71, R - 4, 2, "coin")
    L.enemy(75, R - 4, "vbird")
    L.coin_row(74, 76, R - 1)
    L.checkpoint(79, R - 1)

    # Two swamps with fireballs, an island between
    L.fire_pool(84, 87, R, fires=(86,))
    L.ground(88, 90, R - 1)  # the island
    L.fire_pool(91, 94, R, fires=(92,))
    L.coin_arc(82, 89, R - 3, 2)
    L.coin_arc(90, 96, R - 3, 2)

    # The bonus pipe, a mound with a skeleton, the way back from the bonus room
    L.pipe(102, R - 2, R - 1)
    L.marker(103, R - 3, "enter")
    L.coins([(102, 4), (103, 4), (102, 5), (103, 5), (101, 6), (102, 6), (103, 6), (104, 6), (102, 7), (103, 7)])
    L.slope(108, R, 2, up=True, gentle=True)
    L.ground(112, 118, R - 2)
    L.slope(119, R, 2, up=False, gentle=True)
    L.enemy(117, R - 3, "skeleton")
    L.enemy(123, R - 1, "frog")
    L.pipe(126, R - 2, R - 1)
    L.marker(127, R - 3, "spawn")

    # The second checkpoint, a platform over a wide swamp
    L.checkpoint(131, R - 1)
    L.pool(137, 142, R)
    L.platform("horizontal", 136, R - 2)
    L.coin_arc(135, 144, R - 3, 3)
    L.lift("motor_big", 145, R)  # up to a ledge of coins
    L.oneway(150, 151, R - 6)
    L.coin_row(150, 151, R - 7)

    # A cave with a skeleton
    L.cave(152, 171, R - 5, R)
    L.enemy(166, R - 1, "skeleton")
    L.coin_row(155, 162, R - 1)

    # Slopes and a frog, a last swamp, the castle
    L.slope(175, R, 2, up=True)
    L.ground(177, 180, R - 2)
    L.slope(181, R, 2, up=False, gentle=True)
    L.enemy(186, R - 1, "frog")
    L.fire_pool(190, 193, R, fires=(191,))
    L.coin_arc(188, 195, R - 2, 3)
    L.finish(200, R - 1)
    L.barrier(208, R - 1)
    L.ground(208, 209, 0)  # the cliff behind the castle

    # The bonus room, under the sea
    L.bonus_room(218, R)
    L.enemy(226, R - 2, "octopus")
    L.enemy(224, R - 5, "sea_fish")
    L.enemy(232, R - 4, "sea_fish")
    L.stone(228, 230, R - 3, R - 3)
    L.coin_row(228, 230, R - 4)
    for c in range(219, 234):
        L.coin(c, R - 1)
    L.bonus(229, R - 7, "coin")

    # Scenery: the vines placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    for c, length in ((154, 2), (159, 1), (164, 2), (169, 1)):
        L.vine(c, R - 4, length)
    for c, length in ((221, 2), (227, 3), (234, 2)):
        L.vine(c, 2, length)
    L.dress(0, 209, seed=7, bare=((200, 209),))
    return L
