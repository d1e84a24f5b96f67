"""The table of the shipped levels in the level guide, measured from the maps and their recorded runs.

    python3 tools/mapgen/levels_table.py --game build/release/app/game           # writes it
    python3 tools/mapgen/levels_table.py --game build/release/app/game --check   # says where it differs

One row per assets/Maps/Level<N>.tmx: its number, its "name" property, its tileset, what it
introduces (what no level before it has), its length, its widest gap, its enemies per 100
columns, and what its run in tests/replays earns (the time left of its countdown, and the stars),
played headless as the replay test plays it. The table lives in docs/levels.md between the two
marker lines below; the rest of the page is left as it is. The check exits 1 and prints the rows
that differ, so that a changed map or run that was not written into the guide is seen.
"""

import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
MAPS = os.path.join(ROOT, 'assets', 'Maps')
REPLAYS = os.path.join(ROOT, 'tests', 'replays')
GUIDE = os.path.join(ROOT, 'docs', 'levels.md')
BEGIN = '<!-- the levels: written by tools/mapgen/levels_table.py, do not edit by hand -->'
END = '<!-- end of the levels -->'
TILE = 32

TILESETS = {'Tileset_1.png': 'desert', 'Tileset_2.png': 'rain forest', 'Tileset_3.png': 'wild west',
            'Tileset_5.png': 'castle'}
# How far the platforms that slide sideways run to the right of where they start, in tiles (the
# paths of game/scenes/PlatformTemplates.cpp, as the README's table of layers gives them).
SLIDES = {'platform_horizontal': 3, 'platform_zigzag': 8}
# Rows a player can stand in: under the HUD, above the view's bottom edge (the ceiling's top, on
# row 0, is no footing).
FIRST_ROW, LAST_ROW = 3, 14


def props_of(element):
    found = element.find('properties')
    return {} if found is None else {p.get('name'): p.get('value', p.text or '') for p in found.findall('property')}


class Map:
    """What the table needs of one map: its properties, tileset, footing by column and objects."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.width = int(root.get('width'))
        self.props = props_of(root)
        images = [i.get('source') for t in root.iter('tileset') for i in t.iter('image')]
        self.tileset = images[-1] if images else ''
        self.footing = set()  # columns where something in the rows in sight can be stood on
        self.solid = set()  # (column, row) of the "physics" boxes
        self.slopes = False
        self.objects = []  # (layer, column, row, props, width in tiles)
        templates = {}
        for group in root.iter('objectgroup'):
            layer = group.get('name')
            for o in group.findall('object'):
                x, y = float(o.get('x', 0)), float(o.get('y', 0))
                if layer == 'physics':
                    self._add_footing(o, x, y)
                    continue
                if layer == 'trap':
                    continue
                props, width, tile = {}, float(o.get('width', TILE)), o.get('gid') is not None
                source = o.get('template')
                if source:
                    if source not in templates:
                        t = ET.parse(os.path.join(os.path.dirname(path), source)).getroot().find('object')
                        templates[source] = (props_of(t), float(t.get('width', TILE)), t.get('gid') is not None)
                    props, width, tile = dict(templates[source][0]), templates[source][1], templates[source][2]
                    width = float(o.get('width', width))
                props.update(props_of(o))
                # A tile object stands above its bottom-left corner, a rectangle below its top-left.
                row = int((y - 1) // TILE) if tile else int(y // TILE)
                self.objects.append((layer, int(x // TILE), row, props, max(1, round(width / TILE))))
        self._surfaces()
        for layer, c, r, _, w in self.objects:
            if layer.startswith('platform_') or layer in ('stand_destroy_blocks', 'destroyable_blocks',
                                                         'bonus_blocks'):
                self.footing.update(range(c, c + w + SLIDES.get(layer, 0)))
        barriers = [c for layer, c, *_ in self.objects if layer == 'enemies_obstacles']
        self.length = max(barriers) if barriers else self.width

    def _add_footing(self, o, x, y):
        polygon = o.find('polygon')
        if polygon is not None:  # a slope: its surface runs over every column it spans
            self.slopes = True
            xs = [x + float(p.split(',')[0]) for p in polygon.get('points').split()]
            self.footing.update(range(int(min(xs) // TILE), int(-(-max(xs) // TILE))))
            return
        c0, r0 = int(x // TILE), int(y // TILE)
        c1, r1 = int(-(-(x + float(o.get('width', 0))) // TILE)), int(-(-(y + float(o.get('height', 0))) // TILE))
        self.solid.update((c, r) for c in range(c0, c1) for r in range(r0, r1))

    def _surfaces(self):
        """The columns with the top of solid ground in sight: a cell one can stand on."""
        for (c, r) in self.solid:
            if FIRST_ROW < r <= LAST_ROW + 1 and (c, r - 1) not in self.solid:
                self.footing.add(c)

    def start(self):
        starts = [c for layer, c, *_ in self.objects if layer == 'player']
        return starts[-1] if starts else 0

    def enemies(self, beyond=None):
        """The enemy kinds, one per value, left of column `beyond` (all of them without it)."""
        return [v for layer, c, _, props, _ in self.objects if layer == 'enemies' and (beyond is None or c < beyond)
                for k, v in props.items() if k not in ('boss', 'hp')]

    def widest_gap(self):
        widest = run = 0
        for c in range(self.start(), self.length):
            run = 0 if c in self.footing else run + 1
            widest = max(widest, run)
        return widest

    def things(self):
        """What the level has, as the table names it, in the order the column lists it."""
        have = [TILESETS.get(self.tileset, self.tileset)]
        have += sorted(set(self.enemies()))
        layers = {layer for layer, *_ in self.objects}
        have += sorted(layer[len('platform_'):].replace('_', ' ') + ' platform' for layer in layers
                       if layer.startswith('platform_'))
        contents = {v for layer, _, _, props, _ in self.objects if layer in ('destroyable_blocks', 'bonus_blocks')
                    for k, v in props.items() if k in ('1', '2') and v in ('star', 'mush', 'flower')}
        have += sorted({'mush': 'mushroom'}.get(v, v) for v in contents)
        named = (('trampoline', 'trampoline'), ('stand_destroy_blocks', 'crumbling blocks'),
                 ('checkpoint', 'checkpoints'))
        have += [label for layer, label in named if layer in layers]
        markers = {v for layer, _, _, props, _ in self.objects if layer == 'hidden_bonus_level' for v in props.values()}
        if 'enter' in markers:
            have.append('bonus area')
        if 'sea_fish' in self.enemies():
            have.append('the sea')
        if self.slopes:
            have.append('slopes')
        if any(props.get('boss') == 'true' for layer, _, _, props, _ in self.objects if layer == 'enemies'):
            have.append('boss')
        return have


def replay(game, number):
    """The time left and the stars the level's recorded run earns, or None without a run."""
    script = os.path.join(REPLAYS, 'Level%d.txt' % number)
    if not os.path.exists(script):
        return None
    lines = [line.split() for line in open(script) if line.strip() and not line.startswith('#')]
    last = max((int(f[0]) for f in lines if f[0].isdigit()), default=0)
    args = [game, '--headless', '--level', str(number), '--input', script, '--frames', str(last + 3600)]
    if not any(f[0] == 'FrameTime' for f in lines):
        args += ['--dt', '0.016666', '--seed', '1']
    out = subprocess.run(args, capture_output=True, text=True).stdout.strip().splitlines()
    summary = json.loads(out[-1]) if out else {}
    return summary.get('timeLeft'), summary.get('rating')


def table(game):
    numbers = sorted(int(m.group(1)) for m in (re.match(r'Level(\d+)\.tmx$', f) for f in os.listdir(MAPS)) if m)
    rows = ['| level | name | tileset | introduces | length | widest gap | enemies per 100 columns '
            '| the run: time left | the run: stars |',
            '|---|---|---|---|---|---|---|---|---|']
    seen = set()
    for n in numbers:
        m = Map(os.path.join(MAPS, 'Level%d.tmx' % n))
        things = m.things()
        new = [t for t in things[1:] if t not in seen]
        if things[0] not in seen:
            new.insert(0, things[0])
        seen.update(things)
        run = replay(game, n)
        countdown = m.props.get('countdown', '200')
        left = '—' if not run or run[0] is None else '%d of %s s' % (int(run[0]), countdown)
        stars = '—' if not run or not run[1] else str(run[1])
        rows.append('| %d | %s | %s | %s | %d | %d | %.1f | %s | %s |' % (
            n, m.props.get('name', ''), TILESETS.get(m.tileset, m.tileset), ', '.join(new) or '—', m.length,
            m.widest_gap(), 100.0 * len(m.enemies(m.length)) / m.length, left, stars))
    return rows


def main(argv):
    check = '--check' in argv
    if '--game' not in argv or argv.index('--game') + 1 >= len(argv):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    game = argv[argv.index('--game') + 1]
    rows = table(game)
    text = open(GUIDE).read()
    if BEGIN not in text or END not in text:
        print('%s: the lines "%s" and "%s" around the table are missing' % (GUIDE, BEGIN, END), file=sys.stderr)
        return 2
    head, rest = text.split(BEGIN, 1)
    old, tail = rest.split(END, 1)
    if check:
        written = [line for line in old.strip().splitlines()]
        if written == rows:
            return 0
        for line in rows:
            if line not in written:
                print('%s: the levels table should have: %s' % (GUIDE, line))
        for line in written:
            if line not in rows:
                print('%s: the levels table has, wrongly: %s' % (GUIDE, line))
        print('(python3 tools/mapgen/levels_table.py --game GAME writes it)')
        return 1
    with open(GUIDE, 'w') as f:
        f.write(head + BEGIN + '\n' + '\n'.join(rows) + '\n' + END + tail)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
