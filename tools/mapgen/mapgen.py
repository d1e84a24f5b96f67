"""Authoring helpers for the shipped level maps.

A one-off tool: the .tmx files under assets/Maps are the source of truth and nothing at build or
test time runs this. A level script (level1.py, level2.py) describes its sections with the
helpers of `Level`; `Level.write` autotiles the ground from the tile roles of
assets/art/tiles/layout.art, derives the "physics" rectangles from the solid cells and writes a
Tiled map with embedded tileset, CSV layers and the object layers the level builder reads.

Run `python3 tools/mapgen/level1.py` (or level2.py) to rewrite a map, then
`python3 tools/mapgen/preview.py` to look at it (see its own notes).

Grid: column c, row r, row 0 at the top; one cell is 32 x 32 pixels. An object's x and y are the
top-left corner of the cell it stands in (x = 32 c, y = 32 r), so the builder's truncation puts it
on that cell exactly.
"""

import os
import zlib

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
)
FLIP_V = 0x40000000

# Tile layers, back to front. Their names are sorting layers of the renderer: the sky far behind,
# scenery behind the bodies, and the ground in front, so that a player sliding down a pipe and a
# knocked-out enemy falling through the floor disappear behind it.
SKY, SCENERY, GROUND = "BackgroundFar", "Back", "Front"
TILE_LAYERS = (SKY, SCENERY, GROUND)

# Object layers in the order the level builder's pass should meet them: the pipe markers before
# the enemies, so that the bonus area's positions are known when an enemy needs them.
OBJECT_LAYERS = (
    "player", "checkpoint", "finish", "coins", "destroyable_blocks", "bonus_blocks",
    "stand_destroy_blocks", "trampoline", "platform_horizontal", "platform_vertical",
    "platform_gravity", "enemies_obstacles", "hidden_bonus_level", "enemies",
)


class Level:
    def __init__(self, width, height, tileset_name, tileset_image):
        self.width = width
        self.height = height
        self.tileset_name = tileset_name
        self.tileset_image = tileset_image
        self.solid = {}  # (c, r) -> 'G' ground, 'S' stone, 'P' pipe, 'B' bridge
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

    def pit(self, c0, c1, trap_top=None):
        """A bottomless gap in columns c0..c1; a trap under the view catches whoever falls in."""
        self.clear(c0, c1)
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

    def spikes(self, c0, c1, r):
        """Spikes standing in row r; the ground under them must be solid."""
        for c in range(c0, c1 + 1):
            self.tiles[GROUND][(c, r)] = T['spikes'] + 1
        # The lower half of the cell: the points themselves kill, the air above them does not.
        self.traps.append((c0, r + 0.5, c1 - c0 + 1, 0.5))

    def liquid(self, c0, c1, r_top):
        """A deadly pool filling columns c0..c1 from row r_top down; the pit below stays a trap."""
        for c in range(c0, c1 + 1):
            for r in range(r_top, self.height):
                self.tiles[GROUND][(c, r)] = T['liquid_top' if r == r_top else 'liquid'] + 1
        self.traps.append((c0, r_top + 0.25, c1 - c0 + 1, self.height - r_top - 0.25))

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

    # --- objects -----------------------------------------------------------------------------

    def obj(self, layer, c, r, name, props=None):
        self.objects[layer].append((c, r, name, props or []))

    def coin(self, c, r):
        self.obj("coins", c, r, "coin")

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
        props = [("1", str(look))]
        if content:
            props.append(("2", content))
        self.obj("destroyable_blocks", c, r, "brick" if not content else "brick " + content, props)

    def bonus(self, c, r, content="coin"):
        self.obj("bonus_blocks", c, r, "bonus " + content, [("1", content)])

    def crumble(self, c, r):
        self.obj("stand_destroy_blocks", c, r, "crumbling block")

    def enemy(self, c, r, kind):
        self.obj("enemies", c, r, kind, [("kind", kind)])

    def marker(self, c, r, value):
        self.obj("hidden_bonus_level", c, r, value, [("kind", value)])

    # --- output ------------------------------------------------------------------------------

    def _is_ground(self, c, r):
        if r >= self.height:
            r = self.height - 1
        c = min(max(c, 0), self.width - 1)
        r = max(r, 0)  # ground touching the top edge goes on above the view
        return self.solid.get((c, r)) == 'G'

    def _ground_tile(self, c, r):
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
        if not g(c - 1, r - 1):
            return 'ground_inner_corner_top_left'
        if not g(c + 1, r - 1):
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
        """Solid cells merged into rectangles: runs along each row, then runs stacked over rows."""
        runs = {}
        for r in range(self.height):
            c = 0
            while c < self.width:
                if (c, r) in self.solid:
                    c0 = c
                    while c < self.width and (c, r) in self.solid:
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
        self._autotile()
        for (c, r) in list(self.solid):
            assert 0 <= c < self.width and 0 <= r < self.height, (c, r)
        out = []
        w = out.append
        layer_id = 0
        object_id = 0

        def px(v):
            value = v * TILE
            assert value == int(value), v
            return int(value)

        w('<?xml version="1.0" encoding="UTF-8"?>')
        body = []
        b = body.append
        b(' <tileset firstgid="1" name="%s" tilewidth="32" tileheight="32" tilecount="64" columns="8">'
          % self.tileset_name)
        b('  <image source="%s" width="256" height="256"/>' % self.tileset_image)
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

        def group(name, objects, color=None):
            nonlocal layer_id, object_id
            layer_id += 1
            b(' <objectgroup id="%d" name="%s"%s>' % (layer_id, name, ' color="%s"' % color if color else ''))
            for (x, y, ow, oh, oname, props) in objects:
                object_id += 1
                attrs = 'id="%d"' % object_id
                if oname:
                    attrs += ' name="%s"' % oname
                attrs += ' x="%d" y="%d" width="%d" height="%d"' % (px(x), px(y), px(ow), px(oh))
                if props:
                    b('  <object %s>' % attrs)
                    b('   <properties>')
                    for pname, pvalue in props:
                        b('    <property name="%s" value="%s"/>' % (pname, pvalue))
                    b('   </properties>')
                    b('  </object>')
                else:
                    b('  <object %s/>' % attrs)
            b(' </objectgroup>')

        group("physics", [(x, y, ww, hh, None, []) for (x, y, ww, hh) in self._physics_rects()], "#3050ff")
        group("trap", [(x, y, ww, hh, None, []) for (x, y, ww, hh) in self.traps], "#ff2020")
        for name in OBJECT_LAYERS:
            items = self.objects[name]
            if not items:
                continue
            group(name, [(c, r, 1, 1, oname, props) for (c, r, oname, props) in items])

        w('<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
          'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="%d" nextobjectid="%d">'
          % (self.width, self.height, layer_id + 1, object_id + 1))
        out.extend(body)
        w('</map>')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', newline='\n') as f:
            f.write('\n'.join(out) + '\n')

    def counts(self):
        return {name: len(items) for name, items in self.objects.items() if items}
