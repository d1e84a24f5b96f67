"""Writes level maps from their level scripts: `python3 tools/mapgen/mapgen.py LEVEL...`.

Each LEVEL is a number N: the script levelN.py beside this file describes the level with the
helpers of `Level` (its `build()` returns one), and the map goes to assets/Maps/LevelN.tmx
(`--out DIR` for another folder). `Level.write` autotiles the ground from the tile roles of
assets/art/tiles/layout.art, derives the "physics" rectangles from the solid cells and writes a
Tiled map with an embedded tileset, CSV layers and the object layers the level builder reads.
Then `python3 tools/mapgen/preview.py` shows the map (see its own notes).

Objects are instances of the object templates in assets/Maps/templates/, as Tiled writes them:
each template carries its picture, the layer it belongs on (its type) and its properties with
the enum types of the Tiled project (assets/Maps/levels.tiled-project); an instance writes only
what it changes. A kind or value that no template or enum knows is refused.

A map that was edited since mapgen last wrote it (in Tiled, say) is never overwritten: the map
keeps a hash of what mapgen wrote in its property "mapgen", and a map without it, or whose text no
longer matches it, stays as it is unless `--force` is given.

Grid: column c, row r, row 0 at the top; one cell is 32 x 32 pixels. An object stands for the
cell it is on: a tile object (every template is one) has its bottom-left corner at (32 c,
32 (r + 1)), where Tiled anchors it, so its picture covers the cell.
"""

import glob
import hashlib
import json
import os
import re
import sys
import xml.etree.ElementTree as ET
import zlib
from xml.sax.saxutils import quoteattr

TILE = 32

# Local tile ids of the shared tileset layout (assets/art/tiles/layout.art).
T = dict(
    ground_top_left=0, ground_top=1, ground_top_right=2, ground_column_top=3,
    ground_ledge_left=4, ground_ledge=5, ground_ledge_right=6, ground_single=7,
    ground_left=8, ground_inner=9, ground_right=10, ground_column=11,
    ground_inner_corner_top_left=12, ground_inner_corner_top_right=13,
    ground_inner_alt=14, ground_inner_alt2=15,
    ground_bottom_left=16, ground_bottom=17, ground_bottom_right=18, ground_column_bottom=19,
    oneway_left=20, oneway_middle=21, oneway_right=22, oneway_single=23,
    pipe_top_left=24, pipe_top_right=25, pipe_body_left=26, pipe_body_right=27,
    solid_block=32, brick=33, spikes=34, liquid_top=35, liquid=36, fence=37, sign_arrow=38, bridge=39,
    bush_left=40, bush_middle=41, bush_right=42, rock=43, plant_small=44, plant_flower=45,
    plant_tall_top=46, plant_tall_bottom=47,
    cloud_top_left=48, cloud_top=49, cloud_top_right=50,
    cloud_bottom_left=51, cloud_bottom=52, cloud_bottom_right=53,
    hanging_top=54, hanging=55, bg_wall_top=56, bg_wall=57, bg_wall_window=58,
    bg_pillar_top=59, bg_pillar=60, hanging_end=61, grass_tuft=62,
    slope_up=64, slope_down=65, slope_gentle_up_low=66, slope_gentle_up_high=67,
    slope_gentle_down_high=68, slope_gentle_down_low=69, spikes_down=70,
)
# What dress() puts on open ground in a tileset whose small plant, a cactus, looks like an enemy.
SMALL_WITHOUT_PLANT = ('rock', 'plant_flower', 'rock', 'grass_tuft', 'rock')
# ... and on the castle's, whose tuft (grey points) looks like spikes and whose flower (a small white
# figure) like an enemy: torches and rocks.
SMALL_TORCHES_AND_ROCKS = ('plant_small', 'rock', 'rock', 'plant_small', 'rock')
# ... and in the desert, whose small plant and flowering plant are both cacti.
SMALL_WITHOUT_CACTI = ('rock', 'grass_tuft', 'rock', 'grass_tuft', 'rock')
# The tileset picture: 8 columns, as many rows of 32 x 32 tiles as the layout fills.
TILESET_COLUMNS = 8
TILESET_ROWS = 9
FLIP_V = 0x40000000

# Tile layers, back to front. Their names are sorting layers of the renderer: the sky far behind,
# scenery behind the bodies, and the ground in front, so that a player sliding down a pipe and a
# knocked-out enemy falling through the floor disappear behind it.
SKY, SCENERY, GROUND = "BackgroundFar", "Back", "Front"
TILE_LAYERS = (SKY, SCENERY, GROUND)

# Object layers in the order the level builder's pass should meet them: the pipe markers before
# the enemies, so that the bonus area's positions are known when an enemy needs them. Every
# template's layer must be one of these.
OBJECT_LAYERS = (
    "player", "checkpoint", "finish", "coins", "destroyable_blocks", "bonus_blocks",
    "stand_destroy_blocks", "trampoline", "platform_horizontal", "platform_vertical",
    "platform_vertical_multiple", "platform_motor", "platform_motor_big", "platform_zigzag",
    "platform_gravity", "enemies_obstacles", "hidden_bonus_level", "enemies",
)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
MAPS = os.path.join(ROOT, 'assets', 'Maps')


class KitError(Exception):
    pass


class Kit:
    """The object templates and the enums of the Tiled project, as the level designer has them."""

    def __init__(self, maps_dir=MAPS):
        self.templates_dir = os.path.join(maps_dir, 'templates')
        project = json.load(open(os.path.join(maps_dir, 'levels.tiled-project')))
        self.enums = {t['name']: t['values'] for t in project['propertyTypes'] if t['type'] == 'enum'}
        self.templates = {}  # name -> {'layer', 'props': {name: (type, propertytype, value)}, 'width' in tiles}
        for path in sorted(glob.glob(os.path.join(self.templates_dir, '*.tx'))):
            obj = ET.parse(path).getroot().find('object')
            props = {p.get('name'): (p.get('type'), p.get('propertytype'), p.get('value', ''))
                     for p in obj.iter('property')}
            layer = obj.get('type')
            if layer not in OBJECT_LAYERS:
                raise KitError('%s: layer "%s" is not one mapgen writes' % (path, layer))
            self.templates[os.path.basename(path)[:-3]] = {'layer': layer, 'props': props,
                                                           'width': int(obj.get('width', TILE)) // TILE}

    def template(self, name):
        if name not in self.templates:
            raise KitError('no template "%s" (there are: %s)' % (name, ', '.join(sorted(self.templates))))
        return self.templates[name]

    def kind(self, layer, value):
        """The template of `layer` whose "kind" is `value`."""
        for name, t in sorted(self.templates.items()):
            if t['layer'] == layer and t['props'].get('kind', (None, None, None))[2] == value:
                return name
        known = sorted(t['props']['kind'][2] for t in self.templates.values()
                       if t['layer'] == layer and 'kind' in t['props'])
        raise KitError('"%s" is no kind of layer "%s" (there are: %s)' % (value, layer, ', '.join(known)))

    def check(self, name, overrides):
        """Refuses a property the template lacks and an enum value the project does not list."""
        props = self.template(name)['props']
        for pname, value in overrides.items():
            if pname not in props:
                raise KitError('template "%s" has no property "%s"' % (name, pname))
            if props[pname][1] and value != '':
                self.check_value(props[pname][1], value)

    def check_value(self, enum, value):
        if value not in self.enums.get(enum, ()):
            raise KitError('"%s" is not a %s (there are: %s)' % (value, enum, ', '.join(self.enums.get(enum, ()))))


class Level:
    def __init__(self, width, height, tileset_name, tileset_image, kit=None, plain=False):
        """`plain`: objects as tile-sized rectangles carrying every property of their template,
        for a map that must stand alone without the templates folder (a test's fixture)."""
        self.kit = kit or Kit()
        self.width = width
        self.height = height
        self.plain = plain
        self.properties = {}  # the map's own properties: name -> value (text)
        self.tileset_name = tileset_name
        self.tileset_image = tileset_image
        self.solid = {}  # (c, r) -> 'G' ground, 'S' stone, 'P' pipe, 'B' bridge, 'O' ledge
        self.slopes = {}  # (c, r) -> the slope tile's role, for the cells a slope's surface crosses
        self.sloped = set()  # ground cells a slope's polygon covers (its surface cells and those under them)
        self.polygons = []  # (x, y, [(dx, dy), ...]) in cells: the slopes' colliders
        self.tiles = {layer: {} for layer in TILE_LAYERS}  # (c, r) -> gid
        self.objects = {layer: [] for layer in OBJECT_LAYERS}
        self.traps = []  # (x, y, w, h) in cells

    # --- terrain -----------------------------------------------------------------------------

    def ground(self, c0, c1, top, bottom=None):
        """Solid ground in columns c0..c1 from row `top` down to `bottom` (default: the map's last row)."""
        bottom = self.height - 1 if bottom is None else bottom
        for c in range(c0, c1 + 1):
            for r in range(top, bottom + 1):
                self.solid[(c, r)] = 'G'

    def clear(self, c0, c1, r0=0, r1=None):
        r1 = self.height - 1 if r1 is None else r1
        for c in range(c0, c1 + 1):
            for r in range(r0, r1 + 1):
                self.solid.pop((c, r), None)
                self.tiles[GROUND].pop((c, r), None)

    def pit(self, c0, c1, trap_top=None, bank=0):
        """A bottomless gap in columns c0..c1 from row `bank` down (a ceiling above it stays); a trap
        under the view catches whoever falls in."""
        self.clear(c0, c1, bank)
        top = self.height - 4 if trap_top is None else trap_top
        self.traps.append((c0, top, c1 - c0 + 1, self.height - top))

    def ledge(self, c0, c1, r):
        """A floating ground ledge one tile thick."""
        self.ground(c0, c1, r, r)

    def stone(self, c0, c1, r0, r1):
        for c in range(c0, c1 + 1):
            for r in range(r0, r1 + 1):
                self.solid[(c, r)] = 'S'
                self.tiles[GROUND][(c, r)] = T['solid_block'] + 1

    def oneway(self, c0, c1, r):
        """A thin ledge in row r, columns c0..c1, drawn with the ledge tiles. Its collider stops
        bodies from every side, as all ground does: a head bumps its underside."""
        for c in range(c0, c1 + 1):
            self.solid[(c, r)] = 'O'
            part = 'single' if c0 == c1 else 'left' if c == c0 else 'right' if c == c1 else 'middle'
            self.tiles[GROUND][(c, r)] = T['oneway_' + part] + 1

    def bridge(self, c0, c1, r):
        for c in range(c0, c1 + 1):
            self.solid[(c, r)] = 'B'
            self.tiles[GROUND][(c, r)] = T['bridge'] + 1

    def pipe(self, c, top, bottom, upside_down=False):
        """A two-wide pipe in columns c, c+1 from row `top` to row `bottom`; its mouth is at `top`
        (at `bottom` when upside down)."""
        for r in range(top, bottom + 1):
            mouth = r == (bottom if upside_down else top)
            left, right = ('pipe_top_left', 'pipe_top_right') if mouth else ('pipe_body_left', 'pipe_body_right')
            flip = FLIP_V if upside_down else 0
            for dc, role in ((0, left), (1, right)):
                self.solid[(c + dc, r)] = 'P'
                self.tiles[GROUND][(c + dc, r)] = (T[role] + 1) | flip

    def slope(self, c0, r, rows, up=True, gentle=False):
        """A straight slope of `rows` rows from ground whose top is row r: rising to the right from
        column c0 (`up`), or falling to the right to reach row r's top after its last column. 45
        degrees (a row per column), or `gentle` (a row per two columns, about 27 degrees); both are
        walked up and down. The flat ground at either end is the level's own (the ground at the top
        of row r - rows on the high side, at row r on the low side); the slope makes the ground
        under itself down to the map's last row. One triangle collider follows its surface."""
        per_row = 2 if gentle else 1
        width = rows * per_row
        c1 = c0 + width - 1
        self.ground(c0, c1, r)
        for i in range(width):
            c = c0 + i
            step = i if up else width - 1 - i  # columns from the foot of the slope
            row = r - 1 - step // per_row
            if gentle:
                low = step % 2 == 0
                role = 'slope_gentle_%s_%s' % ('up' if up else 'down', 'low' if low else 'high')
            else:
                role = 'slope_up' if up else 'slope_down'
            self.slopes[(c, row)] = role
            for rr in range(row, r):
                self.solid[(c, rr)] = 'G'
                self.sloped.add((c, rr))
        rise = [(width, 0), (width, -rows)] if up else [(width, 0), (0, -rows)]
        self.polygons.append((c0, r, [(0, 0)] + rise))

    def spikes(self, c0, c1, r):
        """Spikes standing in row r; the ground under them must be solid."""
        for c in range(c0, c1 + 1):
            self.tiles[GROUND][(c, r)] = T['spikes'] + 1
        # The lower half of the cell: the points themselves kill, the air above them does not.
        self.traps.append((c0, r + 0.5, c1 - c0 + 1, 0.5))

    def spikes_down(self, c0, c1, r):
        """Spikes hanging in row r from a ceiling above it (which must be solid)."""
        for c in range(c0, c1 + 1):
            self.tiles[GROUND][(c, r)] = T['spikes_down'] + 1
        # The upper half of the cell: the points kill, the air under them does not.
        self.traps.append((c0, r, c1 - c0 + 1, 0.5))

    def liquid(self, c0, c1, r_top):
        """A deadly pool filling columns c0..c1 from row r_top down; the pit below stays a trap."""
        for c in range(c0, c1 + 1):
            for r in range(r_top, self.height):
                self.tiles[GROUND][(c, r)] = T['liquid_top' if r == r_top else 'liquid'] + 1
        self.traps.append((c0, r_top + 0.25, c1 - c0 + 1, self.height - r_top - 0.25))

    def pool(self, c0, c1, bank):
        """A gap in columns c0..c1 of the ground whose top is row `bank`, filled with the tileset's
        liquid (water, swamp, lava) from one row below the banks; what lies above the banks (a
        ceiling, a ledge) stays."""
        self.clear(c0, c1, bank)
        self.liquid(c0, c1, bank + 1)

    def fire_pool(self, c0, c1, bank, fires=()):
        """A pool (see pool()) with a fireball leaping out of its liquid in each column of `fires`."""
        self.pool(c0, c1, bank)
        for c in fires:
            self.enemy(c, bank + 1, "fireball")

    def cave(self, c0, c1, roof, floor):
        """A cave over columns c0..c1 of the ground whose top is row `floor`: its roof is ground
        from the map's top down to row `roof`, and a wall of rock is drawn behind the air under it."""
        self.ground(c0, c1, 0, roof)
        for c in range(c0, c1 + 1):
            for r in range(roof + 1, floor):
                self.put(SKY, c, r, 'bg_wall')

    def bonus_room(self, fall, floor):
        """The shell of a one-screen bonus room around its "fall" column.

        Coming out of the entry pipe the camera is put so that its view starts 3.8 tiles left of
        the fall point and runs one view width (about 24.9 tiles) to the right: walls just at both
        edges, a ceiling with an upside-down pipe the player drops out of, and the exit pipe near
        the right wall with its marker on the pipe's centre line. Returns the exit pipe's column.
        """
        left, right = fall - 5, fall + 20
        self.ground(left, left + 2, 0)
        self.ground(right, right + 1, 0)
        self.ground(left + 3, right - 1, 0, 1)
        self.clear(fall - 1, fall, 0, 1)
        self.pipe(fall - 1, 0, 1, upside_down=True)
        self.marker(fall, 2, "fall")
        self.ground(left + 3, right - 1, floor)
        exit_pipe = fall + 16
        self.pipe(exit_pipe, floor - 2, floor - 1)
        self.marker(exit_pipe + 1, floor - 3, "exit")
        for c in (left + 3, right - 1):
            self.put(SKY, c, 2, 'bg_pillar_top')
            for r in range(3, floor):
                self.put(SKY, c, r, 'bg_pillar')
        return exit_pipe

    def sea_room(self, fall, floor, creatures):
        """A bonus room (see bonus_room()) under the sea, which its first sea fish fills: three
        stone ledges with coins to swim up to, coins along the floor, and `creatures`, (column,
        row, kind) each, with at least one "sea_fish" among them."""
        self.bonus_room(fall, floor)
        for c, r, kind in creatures:
            self.enemy(c, r, kind)
        for c0, r in ((fall + 2, floor - 3), (fall + 8, floor - 5), (fall + 13, floor - 3)):
            self.stone(c0, c0 + 2, r, r)
            self.coin_row(c0, c0 + 2, r - 1)
        self.coin_row(fall - 1, fall + 11, floor - 1)

    # --- scenery -----------------------------------------------------------------------------

    def put(self, layer, c, r, role):
        self.tiles[layer][(c, r)] = T[role] + 1

    def cloud(self, c, r, width=3):
        """A cloud `width` tiles wide (at least 2) with its top-left cell at (c, r)."""
        for i in range(width):
            part = 'left' if i == 0 else 'right' if i == width - 1 else ''
            top = 'cloud_top_' + part if part else 'cloud_top'
            bottom = 'cloud_bottom_' + part if part else 'cloud_bottom'
            self.put(SKY, c + i, r, top)
            self.put(SKY, c + i, r + 1, bottom)

    def bush(self, c, r, width=3):
        for i in range(width):
            self.put(SCENERY, c + i, r, 'bush_left' if i == 0 else 'bush_right' if i == width - 1 else 'bush_middle')

    def tall_plant(self, c, r_bottom, height):
        """A tall plant standing on the cell below r_bottom, `height` tiles high."""
        for i in range(height):
            r = r_bottom - i
            self.put(SCENERY, c, r, 'plant_tall_top' if i == height - 1 else 'plant_tall_bottom')

    def ruin(self, c0, c1, r_top, r_bottom, windows=(), pillars=()):
        """A crumbling wall in the background."""
        for c in range(c0, c1 + 1):
            role = 'bg_pillar' if c in pillars else 'bg_wall'
            self.put(SKY, c, r_top, 'bg_pillar_top' if c in pillars else 'bg_wall_top')
            for r in range(r_top + 1, r_bottom + 1):
                self.put(SKY, c, r, 'bg_wall_window' if (c, r) in windows else role)

    def vine(self, c, r_top, length, layer=SCENERY):
        """A vine or rope hanging from the underside of the cell above r_top."""
        self.put(layer, c, r_top, 'hanging_top')
        for i in range(1, length - 1):
            self.put(layer, c, r_top + i, 'hanging')
        self.put(layer, c, r_top + length - 1, 'hanging_end')

    def dress(self, c0, c1, seed=0, bare=(), small=('plant_small', 'plant_flower', 'rock', 'grass_tuft', 'rock')):
        """Scenery over columns c0..c1 that a level script need not place one by one: a cloud in
        the sky every dozen columns or so, and now and then a plant, rock, bush or fence on the
        open top of the ground, never where an object stands. `bare`: column ranges (first,
        last) left alone, such as the castle's plain. `small`: the five small things a cell of
        open ground picks from (the wild west leaves out its small cactus, which looks like the
        cactus that throws spines). Nothing grows within two columns of an enemy,
        so that no plant is taken for one (the wild west's cacti) or hides one. Call it last, once
        the ground is laid."""
        def roll(*key):
            return zlib.crc32(('%d:' % seed + ','.join(map(str, key))).encode()) % 1000

        def free(c, r):
            return ((c, r) not in self.solid and (c, r) not in self.tiles[GROUND] and
                    (c, r) not in self.tiles[SCENERY] and (c, r) not in taken)

        taken = {(c, r) for items in self.objects.values() for (c, r, *_) in items}
        in_bare = lambda c: any(a <= c <= b for a, b in bare)
        near_enemy = {c + d for (c, *_) in self.objects['enemies'] for d in range(-2, 3)}
        spared = lambda c: c in near_enemy or in_bare(c)
        c = c0 + roll('cloud', c0) % 6
        while c + 4 <= c1:
            if not in_bare(c) and not in_bare(c + 3):
                self.cloud(c, 1 + roll('row', c) % 3, 3 + roll('width', c) % 2)
            c += 11 + roll('gap', c) % 7
        c = c0
        while c <= c1:
            tops = [r for r in range(1, self.height) if self.solid.get((c, r)) == 'G' and free(c, r - 1)]
            if spared(c) or not tops or roll('here', c) >= 300:
                c += 1
                continue
            r = tops[0] - 1
            wide = all(self.solid.get((c + i, r + 1)) == 'G' and free(c + i, r) and not spared(c + i)
                       for i in range(3))
            pick = roll('what', c) % 10
            if pick < 2 and wide:
                self.bush(c, r)
                c += 3
            elif pick < 4 and free(c, r - 1) and free(c, r - 2):
                self.tall_plant(c, r, 2 + roll('tall', c) % 2)
            elif pick < 5 and wide:
                self.put(SCENERY, c, r, 'fence')
                self.put(SCENERY, c + 1, r, 'fence')
                c += 1
            else:
                self.put(SCENERY, c, r, small[pick % 5])
            c += 2

    # --- objects -----------------------------------------------------------------------------

    def place(self, template, c, r, name=None, **props):
        """An instance of `template` standing for cell (c, r), with the properties it changes."""
        props = {k: str(v) for k, v in props.items()}
        self.kit.check(template, props)
        layer = self.kit.template(template)['layer']
        self.objects[layer].append((c, r, template, name, props))

    def start(self, c, r):
        self.place("player", c, r)

    def checkpoint(self, c, r):
        self.place("checkpoint", c, r)

    def finish(self, c, r):
        """The flag pole; its castle stands six tiles to the right."""
        self.place("finish", c, r)

    def barrier(self, c, r):
        """Where the camera stops scrolling (the rightmost barrier); enemies turn at it."""
        self.place("barrier", c, r)

    def trampoline(self, c, r):
        self.place("trampoline", c, r)

    def platform(self, kind, c, r):
        """A platform of one of the kinds of the platform layers ("horizontal", "motor_big", ...)."""
        self.kit.check_value("PlatformKind", "platform_" + kind)
        self.place(self.kit.kind("platform_" + kind, "platform_" + kind), c, r)

    def lift(self, kind, c, r):
        """A solid lift of `kind` ("motor", "motor_big": those that wait for a rider) whose top lies
        level with the ground whose top is row r, so that the player walks onto it rather than
        into its side: the row under its top is dug out to hold its body, a dip one row deep while
        it is up. (A lift one can jump through from below stands a row higher instead, or it
        would pass down through whoever waits in the dip.)"""
        self.platform(kind, c, r)
        width = self.kit.template(self.kit.kind("platform_" + kind, "platform_" + kind))['width']
        self.clear(c, c + width - 1, r, r)

    def coin(self, c, r):
        self.place("coin", c, r)

    def coins(self, cells):
        for c, r in cells:
            self.coin(c, r)

    def coin_row(self, c0, c1, r):
        for c in range(c0, c1 + 1):
            self.coin(c, r)

    def coin_arc(self, c0, c1, r_base, rise):
        """Coins along a jump-shaped arc from (c0, r_base) to (c1, r_base), `rise` rows high."""
        n = c1 - c0
        for i in range(n + 1):
            t = i / n if n else 0.5
            self.coin(c0 + i, r_base - int(rise * 4 * t * (1 - t) + 0.3))

    def brick(self, c, r, look=0, content=None):
        """A brick of look 0, 1 or 2; with a content (coin, star, mush, flower) it gives that."""
        self.kit.check_value("BlockLook", str(look))
        template = "brick" if str(look) == "0" else "brick_%s" % look
        self.place(template, c, r, **({"2": content} if content else {}))

    def bonus(self, c, r, content="coin"):
        self.place("bonus_block", c, r, **{"1": content})

    def crumble(self, c, r):
        self.place("crumbling_block", c, r)

    def enemy(self, c, r, kind, boss=False, hp=None):
        """An enemy of `kind`; a `boss` ends the level when defeated, with `hp` hit points in place
        of those of its kind (a stomp or a fireball takes 10)."""
        props = {"boss": "true"} if boss else {}
        if hp is not None:
            props["hp"] = str(hp)
        self.place(self.kit.kind("enemies", kind), c, r, **props)

    def marker(self, c, r, value):
        """A pipe entry ("enter") or exit ("exit"), or the bonus room's "fall" and "spawn" points."""
        self.place(self.kit.kind("hidden_bonus_level", value), c, r)

    # --- output ------------------------------------------------------------------------------

    def _is_ground(self, c, r):
        if r >= self.height:
            r = self.height - 1
        c = min(max(c, 0), self.width - 1)
        r = max(r, 0)  # ground touching the top edge goes on above the view
        return self.solid.get((c, r)) == 'G'

    def _ground_tile(self, c, r):
        if (c, r) in self.slopes:
            return self.slopes[(c, r)]
        g = self._is_ground
        u, d, l, rt = g(c, r - 1), g(c, r + 1), g(c - 1, r), g(c + 1, r)
        if not u and not d:
            return {(True, True): 'ground_ledge', (False, True): 'ground_ledge_left',
                    (True, False): 'ground_ledge_right', (False, False): 'ground_single'}[(l, rt)]
        if not u:
            if not l and not rt:
                return 'ground_column_top'
            return 'ground_top_left' if not l else 'ground_top_right' if not rt else 'ground_top'
        if not d:
            if not l and not rt:
                return 'ground_column_bottom'
            return 'ground_bottom_left' if not l else 'ground_bottom_right' if not rt else 'ground_bottom'
        if not l and not rt:
            return 'ground_column'
        if not l:
            return 'ground_left'
        if not rt:
            return 'ground_right'
        # The corner of a step's surface beside it; under a slope the surface runs on through the
        # corner instead.
        if not g(c - 1, r - 1) and (c - 1, r) not in self.slopes:
            return 'ground_inner_corner_top_left'
        if not g(c + 1, r - 1) and (c + 1, r) not in self.slopes:
            return 'ground_inner_corner_top_right'
        # A sprinkle of stones and fossils deeper in the ground; never right under the surface.
        if g(c, r - 2):
            h = zlib.crc32(b'%d,%d' % (c, r)) % 37
            if h == 0:
                return 'ground_inner_alt'
            if h == 1:
                return 'ground_inner_alt2'
        return 'ground_inner'

    def _autotile(self):
        for (c, r), kind in self.solid.items():
            if kind == 'G':
                self.tiles[GROUND][(c, r)] = T[self._ground_tile(c, r)] + 1

    def _physics_rects(self):
        """Solid cells merged into rectangles: runs along each row, then runs stacked over rows. The
        cells of a slope have its triangle instead."""
        boxed = lambda c, r: (c, r) in self.solid and (c, r) not in self.sloped
        runs = {}
        for r in range(self.height):
            c = 0
            while c < self.width:
                if boxed(c, r):
                    c0 = c
                    while c < self.width and boxed(c, r):
                        c += 1
                    runs.setdefault((c0, c - 1), []).append(r)
                else:
                    c += 1
        rects = []
        for (c0, c1), rows in runs.items():
            start = prev = rows[0]
            for r in rows[1:] + [None]:
                if r is not None and r == prev + 1:
                    prev = r
                    continue
                rects.append((c0, start, c1 - c0 + 1, prev - start + 1))
                if r is not None:
                    start = prev = r
        rects.sort(key=lambda q: (q[0], q[1]))
        return rects

    def write(self, path):
        """The map's text, to be written at `path` (the templates are named relative to it)."""
        self._autotile()
        for (c, r) in list(self.solid):
            assert 0 <= c < self.width and 0 <= r < self.height, (c, r)
        templates = os.path.relpath(self.kit.templates_dir, os.path.dirname(os.path.abspath(path)))
        out = []
        w = out.append
        layer_id = 0
        object_id = 0

        def px(v):
            value = v * TILE
            assert value == int(value), v
            return int(value)

        body = []
        b = body.append
        b(' <tileset firstgid="1" name="%s" tilewidth="32" tileheight="32" tilecount="%d" columns="%d">'
          % (self.tileset_name, TILESET_COLUMNS * TILESET_ROWS, TILESET_COLUMNS))
        b('  <image source="%s" width="%d" height="%d"/>'
          % (self.tileset_image, TILESET_COLUMNS * TILE, TILESET_ROWS * TILE))
        b(' </tileset>')
        for name in TILE_LAYERS:
            layer_id += 1
            grid = self.tiles[name]
            b(' <layer id="%d" name="%s" width="%d" height="%d">' % (layer_id, name, self.width, self.height))
            b('  <data encoding="csv">')
            lines = []
            for r in range(self.height):
                row = [str(grid.get((c, r), 0)) for c in range(self.width)]
                lines.append(','.join(row) + (',' if r < self.height - 1 else ''))
            b('\n'.join(lines))
            b('</data>')
            b(' </layer>')

        def group(name, color=None):
            nonlocal layer_id
            layer_id += 1
            b(' <objectgroup id="%d" name="%s"%s>' % (layer_id, name, ' color="%s"' % color if color else ''))

        def properties(indent, props):
            b(indent + '<properties>')
            for pname, (ptype, enum, value) in props:
                attrs = 'name=%s' % quoteattr(pname)
                attrs += ' type="%s"' % ptype if ptype else ''
                attrs += ' propertytype="%s"' % enum if enum else ''
                b(indent + ' <property %s value=%s/>' % (attrs, quoteattr(value)))
            b(indent + '</properties>')

        for name, color, rects in (("physics", "#3050ff", self._physics_rects()), ("trap", "#ff2020", self.traps)):
            group(name, color)
            for (x, y, ww, hh) in rects:
                object_id += 1
                b('  <object id="%d" x="%d" y="%d" width="%d" height="%d"/>' % (object_id, px(x), px(y), px(ww), px(hh)))
            if name == "physics":
                for (x, y, points) in self.polygons:
                    object_id += 1
                    b('  <object id="%d" x="%d" y="%d">' % (object_id, px(x), px(y)))
                    b('   <polygon points="%s"/>' % ' '.join('%d,%d' % (px(dx), px(dy)) for dx, dy in points))
                    b('  </object>')
            b(' </objectgroup>')
        for layer in OBJECT_LAYERS:
            if not self.objects[layer]:
                continue
            group(layer)
            for (c, r, template, oname, props) in self.objects[layer]:
                object_id += 1
                attrs = 'id="%d"' % object_id
                if oname:
                    attrs += ' name=%s' % quoteattr(oname)
                own = self.kit.template(template)['props']
                if self.plain:
                    attrs += ' type="%s" x="%d" y="%d" width="%d" height="%d"' % (layer, px(c), px(r), TILE, TILE)
                    changed = [(k, (t, e, props.get(k, v))) for k, (t, e, v) in own.items()]
                else:
                    attrs += ' template="%s/%s.tx" x="%d" y="%d"' % (templates.replace(os.sep, '/'), template,
                                                                    px(c), px(r + 1))
                    changed = [(k, (own[k][0], own[k][1], v)) for k, v in props.items() if own[k][2] != v]
                if changed:
                    b('  <object %s>' % attrs)
                    properties('   ', changed)
                    b('  </object>')
                else:
                    b('  <object %s/>' % attrs)
            b(' </objectgroup>')

        w('<?xml version="1.0" encoding="UTF-8"?>')
        w('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
          'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="%d" nextobjectid="%d">'
          % (self.width, self.height, layer_id + 1, object_id + 1))
        w(' <properties>')
        w('  <property name="mapgen" value="%s"/>' % UNSIGNED)
        for pname, value in sorted(self.properties.items()):
            w('  <property name=%s value=%s/>' % (quoteattr(pname), quoteattr(str(value))))
        w(' </properties>')
        out.extend(body)
        w('</map>')
        return sign('\n'.join(out) + '\n')

    def counts(self):
        return {name: len(items) for name, items in self.objects.items() if items}


# --- the guard against overwriting a designer's edits ----------------------------------------

UNSIGNED = '-'
SIGNATURE = re.compile(r'<property name="mapgen" value="([^"]*)"/>')


def sign(text):
    """The map text with the hash of itself (its signature blanked) in its "mapgen" property."""
    digest = hashlib.sha256(text.encode()).hexdigest()
    return text.replace('<property name="mapgen" value="%s"/>' % UNSIGNED, '<property name="mapgen" value="%s"/>' % digest, 1)


def edited_since_written(text):
    """Why the map text at hand may not be overwritten, or None when mapgen wrote it as it is."""
    found = SIGNATURE.search(text)
    if not found:
        return 'it was not written by mapgen'
    blank = text[:found.start(1)] + UNSIGNED + text[found.end(1):]
    if hashlib.sha256(blank.encode()).hexdigest() != found.group(1):
        return 'it was edited since mapgen wrote it'
    return None


def main(argv):
    import importlib
    args = argv[1:]
    force = '--force' in args
    args = [a for a in args if a != '--force']
    out_dir = MAPS
    if '--out' in args:
        at = args.index('--out')
        if at + 1 >= len(args):
            print('mapgen: --out needs a folder', file=sys.stderr)
            return 2
        out_dir = args[at + 1]
        del args[at:at + 2]
    if not args or not all(a.isdigit() for a in args):
        print('usage: mapgen.py [--force] [--out DIR] LEVEL...   (LEVEL: the number N of levelN.py)', file=sys.stderr)
        return 2
    sys.path.insert(0, HERE)
    sys.modules.setdefault('mapgen', sys.modules[__name__])  # the level scripts import this module
    status = 0
    for number in args:
        path = os.path.join(out_dir, 'Level%s.tmx' % number)
        if not os.path.exists(os.path.join(HERE, 'level%s.py' % number)):
            print('mapgen: no level script level%s.py in %s' % (number, HERE), file=sys.stderr)
            status = 2
            continue
        try:
            level = importlib.import_module('level%s' % number).build()
            text = level.write(path)
        except KitError as e:
            print('mapgen: level %s: %s' % (number, e), file=sys.stderr)
            status = 2
            continue
        if os.path.exists(path) and not force:
            why = edited_since_written(open(path).read())
            if why:
                print('mapgen: %s not written: %s (--force writes it all the same)' % (path, why), file=sys.stderr)
                status = 1
                continue
        os.makedirs(out_dir, exist_ok=True)
        with open(path, 'w', newline='\n') as f:
            f.write(text)
        print('%s: %s' % (path, level.counts()))
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
