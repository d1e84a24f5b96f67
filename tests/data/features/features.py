"""Writes the demonstration level the feature tests play, features.tmx beside this file:
`python3 tests/data/features/features.py`. Not a shipped level: a short one in which every
feature of this folder's tests is met once.

"PROVING GROUND", with a countdown of 120 s: a map 80 columns wide and 30 rows high (taller than the 20 rows of the shipped levels), its floor
the top of row 24 (so the camera stands lower than in a level on row 11), in the wild west's
tileset:
- the start at column 3, then the slopes: gentle up (columns 8-11) and steep up (16-17) to a
  crest at row 20, steep down (22-23) and gentle down (28-31) to the floor again;
- a pit of the tileset's liquid (36-38) and a checkpoint beyond it (42);
- the boss's arena: a column of barriers at 50 that closes behind the player (and that the
  boss, like every ground enemy, turns at), the boss (a worm of 30 hit points) at 62, and the
  level's end wall from column 75 on, with a barrier in it where the camera stops.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'tools', 'mapgen'))

import mapgen  # noqa: E402

FLOOR = 24
WIDTH, HEIGHT = 80, 30


def build():
    L = mapgen.Level(WIDTH, HEIGHT, 'west', 'Tileset_3.png', plain=True)
    L.properties.update(name='PROVING GROUND', countdown=120)
    L.ground(0, 7, FLOOR)
    L.slope(8, FLOOR, 2, gentle=True)
    L.ground(12, 15, FLOOR - 2)
    L.slope(16, FLOOR - 2, 2)
    L.ground(18, 21, FLOOR - 4)
    L.slope(22, FLOOR - 2, 2, up=False)
    L.ground(24, 27, FLOOR - 2)
    L.slope(28, FLOOR, 2, up=False, gentle=True)
    L.ground(32, 35, FLOOR)
    L.liquid(36, 38, FLOOR + 1)
    L.ground(39, 74, FLOOR)
    L.ground(75, WIDTH - 1, 0)  # the level's end wall
    L.start(3, FLOOR - 1)
    L.checkpoint(42, FLOOR - 1)
    for r in range(FLOOR - 4, FLOOR):
        L.barrier(50, r)
    L.barrier(75, FLOOR - 1)
    L.enemy(62, FLOOR - 1, 'worm', boss=True, hp=30)
    return L


if __name__ == '__main__':
    level = build()
    path = os.path.join(HERE, 'features.tmx')
    with open(path, 'w', newline='\n') as f:
        f.write(level.write(path))
    print('%s: %s' % (path, level.counts()))
