"""Level 19, "The Burning Hall": the castle on fire.
`python3 tools/mapgen/mapgen.py 19` writes assets/Maps/Level19.tmx.

Main ground on row 11, play in rows 3-14. Lava wherever the floor gives way and a fireball in
nearly every pool. The hall in the middle has a lava floor from wall to wall: islands of stone,
a platform that falls, one that slides and one that zigzags carry the player over it, under a
ceiling that keeps every jump low. Then a trampoline over a wall too tall to climb, chains over
lava and a last bridge that crumbles. The widest jumps (8) come with a fireball in them; two
checkpoints for its length.

Sections, left to right:
  0-20    Start; a first pool of 5 with a fireball.
  21-37   A gentle ramp up to a terrace under a chain, a hedgehog on it, a steep drop.
  38-60   A pool of 8 with two fireballs under a sliding platform; bricks with a mushroom, a
          crab; the checkpoint.
  61-112  The burning hall: islands over a lava floor, a falling platform, a zigzag platform;
          the bonus pipe at its end.
  113-150 A worm; the trampoline over the tall wall; a bird, a saw, crabs; the pipe back from
          the bonus room, a worm; the second checkpoint.
  151-222 Chains over pools, a crumbling bridge, one-way ledges over a pit, bricks with a flower
          and a star, skeletons, a turtle, a snail.
  223-250 The castle; a barrier at the screen's right edge stops the camera, a cliff the player.
  256-282 The bonus room under the sea, reached through the pipe at 108.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_TORCHES_AND_ROCKS  # noqa: E402

W, H, R = 283, 20, 11  # width, height, main ground row
CEILING = 3  # the hall's ceiling: rows 0-3


def build():
    L = Level(W, H, "castle", "Tileset_5.png")
    L.properties.update(name="The Burning Hall", countdown=220)
    L.ground(0, 250, R)

    # Start, the first pool
    L.start(3, R - 1)
    L.coin_row(6, 9, R - 1)
    L.fire_pool(13, 17, R, (15,))
    L.coin_arc(12, 18, R - 4, 2)

    # The terrace under a chain
    L.slope(22, R, 2, gentle=True)
    L.ground(26, 34, R - 2)
    L.enemy(30, R - 6, "chain")
    L.enemy(32, R - 3, "hedgehog")
    L.coin_row(27, 33, R - 3)
    L.slope(35, R, 2, up=False)

    # The wide pool, the mushroom, a crab, the checkpoint
    L.fire_pool(39, 46, R, (40, 45))
    L.platform("horizontal", 41, R - 2)
    L.coin_arc(38, 47, R - 5, 2)
    L.ground(48, 48, R - 1)  # a step, a jump from the top of the blocks
    L.brick(50, R - 3, 1)
    L.bonus(51, R - 3, "mush")
    L.brick(52, R - 3, 1)
    L.enemy(56, R - 1, "crab")  # a skeleton here would throw its bones after a player waiting in the hall
    L.checkpoint(60, R - 1)

    # The burning hall
    L.ground(63, 112, 0, CEILING)
    L.pool(66, 69, R)
    L.stone(70, 73, R, R)  # islands of stone in the lava
    L.fire_pool(74, 80, R, (79,))
    L.platform("gravity", 76, R - 1)
    L.stone(81, 84, R, R)
    L.fire_pool(85, 91, R, (88,))
    L.ground(92, 95, R)
    L.pool(96, 105, R)
    L.platform("zigzag", 96, R)
    L.coin_row(97, 104, R - 3)
    L.pipe(108, R - 2, R - 1)
    L.marker(109, R - 3, "enter")

    # The trampoline over the tall wall, crabs, the way back, the checkpoint
    L.enemy(113, R - 1, "worm")
    L.trampoline(117, R - 1)
    L.ground(120, 124, R - 5)
    L.coin_row(120, 124, R - 6)
    for r in range(4, R - 1):
        L.coin(117, r)
    L.enemy(127, R - 1, "saw")
    L.enemy(130, R - 7, "bird")
    L.enemy(133, R - 1, "crab")
    L.enemy(137, R - 1, "crab")
    L.pipe(141, R - 2, R - 1)
    L.marker(142, R - 3, "spawn")
    L.enemy(145, R - 1, "worm")
    L.checkpoint(148, R - 1)

    # Chains over pools, the crumbling bridge, the ledges, the flower and the star
    L.fire_pool(153, 159, R, (155,))
    L.enemy(156, R - 7, "chain")
    L.coin_arc(152, 160, R - 4, 2)
    L.pool(165, 172, R)
    for c in range(165, 173):
        L.crumble(c, R)
    L.coin_row(165, 172, R - 2)
    L.enemy(177, R - 1, "skeleton")
    L.pit(182, 195)
    L.oneway(186, 187, R - 2)
    L.oneway(191, 192, R - 1)
    L.coin_row(186, 187, R - 3)
    L.coin_row(191, 192, R - 2)
    L.ground(198, 198, R - 1)  # steps on both sides, a jump from the top of the blocks
    L.ground(206, 206, R - 1)
    L.brick(200, R - 3, 2)
    L.bonus(201, R - 3, "flower")
    L.brick(202, R - 3, 2)
    L.bonus(203, R - 3, "star")
    L.brick(204, R - 3, 2)
    L.fire_pool(209, 216, R, (211, 214))
    L.enemy(212, R - 7, "chain")
    L.coin_arc(208, 217, R - 4, 2)
    L.enemy(220, R - 1, "skeleton")
    L.enemy(227, R - 1, "turtle")
    L.enemy(233, R - 1, "snail")

    # The castle
    L.finish(237, R - 1)
    L.barrier(248, R - 1)
    L.ground(248, 250, 0)

    # The bonus room: the sea fills it from the fall point to the exit pipe
    L.sea_room(261, R, [(267, R - 5, "sea_fish"), (273, R - 1, "octopus")])

    # Scenery: the hall's walls behind the way (no hanging chains: they would pass for the swinging ones)
    L.ruin(63, 112, CEILING + 1, R - 1, windows={(c, 7) for c in range(67, 112, 12)}, pillars=range(63, 113, 8))
    for c0, c1 in ((2, 9), (126, 137), (228, 236)):
        L.ruin(c0, c1, 5, R - 1, windows={(c0 + 2, 7), (c1 - 2, 7)}, pillars=(c0, c1))
    L.dress(0, 248, seed=19, bare=((63, 112), (232, 248)), small=SMALL_TORCHES_AND_ROCKS)
    return L
