"""Level 2, "Rolling Dunes": the desert's slopes, its water holes and the first snail.
`python3 tools/mapgen/mapgen.py 2` writes assets/Maps/Level2.tmx.

Main ground on row 11, play in rows 3-14. New here, one at a time: ground that slopes up and
down (gentle first, then 45 degrees), the snail whose shell a stomp closes and a kick sends off,
water holes that drown, and a star. The gaps stay at 3 and the steps at 2; slopes take the player
up and down without a jump.

Sections, left to right:
  0-14    Start: flat sand and coins.
  15-34   The first dune: a gentle slope up two rows, a plateau with a coin block, a steep slope
          down.
  35-52   The first snail on flat ground between two pipes, a worm behind it for its shell to
          knock out.
  53-66   The first water hole (3), then two small dunes of 45-degree slopes.
  67-90   The checkpoint; bricks with a star over a step, a crowd of worms to run through while
          it shines.
  91-112  Two water holes with an island between them, a worm on the island.
  113-140 A long gentle climb to a high plateau with coins and bricks, a steep slope down.
  141-170 A snail before a gap, the castle; a barrier at the screen's right edge stops the
          camera, a cliff behind it the player.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, SMALL_WITHOUT_CACTI  # noqa: E402

W, H, R = 171, 20, 11  # width, height, main ground row


def dune(L, c0, rows, top, gentle=False):
    """A dune from the floor at column c0: a slope up `rows` rows, `top` columns of flat top, a
    45-degree slope down. Returns the first column of floor after it."""
    up = rows * (2 if gentle else 1)
    L.slope(c0, R, rows, up=True, gentle=gentle)
    L.ground(c0 + up, c0 + up + top - 1, R - rows)
    L.slope(c0 + up + top, R, rows, up=False)
    return c0 + up + top + rows


def build():
    L = Level(W, H, "desert", "Tileset_1.png")
    L.properties.update(name="Rolling Dunes", countdown=160)
    L.ground(0, 170, R)

    # Start
    L.start(3, R - 1)
    L.coin_row(7, 11, R - 1)

    # The first dune
    dune(L, 16, 2, 12, gentle=True)
    L.coin_row(21, 30, R - 3)
    L.bonus(25, R - 6, "coin")

    # The first snail, a worm behind it, between two pipes: the first keeps them off the dune's
    # slope, so that the snail is met on flat ground, and the second stops the shell
    L.pipe(36, R - 2, R - 1)
    L.enemy(42, R - 1, "snail")
    L.enemy(46, R - 1, "worm")
    L.pipe(50, R - 2, R - 1)
    L.coin_row(38, 44, R - 4)

    # The first water hole, two small dunes
    L.pool(55, 57, R)
    L.coin_arc(53, 59, R - 2, 3)
    dune(L, 61, 1, 2)
    L.coin_row(62, 63, R - 2)
    dune(L, 66, 1, 1)

    # The checkpoint, the star and a crowd of worms
    L.checkpoint(71, R - 1)
    L.ground(74, 75, R - 2)  # a step: a jump from it reaches the star
    L.brick(76, R - 4, 1)
    L.bonus(77, R - 4, "star")
    L.brick(78, R - 4, 1, "coin")
    for c in (83, 86, 89):
        L.enemy(c, R - 1, "worm")
    L.coin_row(82, 90, R - 3)

    # Two water holes and an island
    L.pool(95, 97, R)
    L.ground(98, 100, R - 1)  # the island
    L.enemy(99, R - 2, "worm")
    L.pool(101, 103, R)
    L.coin_arc(93, 98, R - 2, 3)
    L.coin_arc(100, 105, R - 3, 2)

    # The long climb
    after = dune(L, 113, 3, 14, gentle=True)
    L.coin_row(120, 132, R - 4)
    for c in range(123, 128):
        L.brick(c, R - 7, 1, "coin" if c == 125 else None)
    assert after == 136

    # A snail, a gap, the castle
    L.enemy(142, R - 1, "snail")
    L.pit(147, 149)
    L.coin_arc(145, 151, R - 2, 3)
    L.finish(158, R - 1)
    L.barrier(169, R - 1)
    L.ground(169, 170, 0)  # the cliff behind the castle

    # Scenery: what is placed by hand, then the rest dressed over the level (the castle's plain
    # left bare)
    L.ruin(137, 139, R - 3, R - 1, pillars={139})
    L.dress(0, 170, seed=2, bare=((158, 170),), small=SMALL_WITHOUT_CACTI)
    return L
