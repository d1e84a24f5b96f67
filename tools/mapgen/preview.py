"""Renders a level map into a PNG picture for reviewing it outside the game.

Usage: python3 tools/mapgen/preview.py MAP.tmx ASSETS_DIR OUT.png [--scale PX] [--strip COLUMNS]
         [--from C0 --to C1] [--bg BACKGROUND_INDEX] [--colliders]

ASSETS_DIR is a built assets folder (build/<dir>/assets): the tileset pictures come from its Maps/,
the sprites of the objects from its Sprites/, the sky from its Backgrounds/. The level is cut into
strips of COLUMNS tiles stacked top to bottom; the main camera's view (rows 1.5 to 15.5) is framed.
"""

import os
import re
import struct
import sys
import zlib
import xml.etree.ElementTree as ET


def read_png(path):
    data = open(path, 'rb').read()
    pos, idat, w, h, ctype = 8, b'', 0, 0, 6
    while pos < len(data):
        ln, = struct.unpack('>I', data[pos:pos + 4])
        typ, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if typ == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype in (2, 6)
        elif typ == b'IDAT':
            idat += body
    bpp = 4 if ctype == 6 else 3
    raw, stride, out, prev, i = zlib.decompress(idat), w * bpp, bytearray(), bytearray(w * bpp), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            up = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + up) & 255
            elif f == 3:
                line[x] = (line[x] + ((a + up) >> 1)) & 255
            elif f == 4:
                p = a + up - c
                pa, pb, pc = abs(p - a), abs(p - up), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else up if pb <= pc else c)) & 255
        out += line
        prev = line
    if ctype == 2:
        out = bytearray(b''.join(out[k:k + 3] + b'\xff' for k in range(0, len(out), 3)))
    return w, h, out


def write_png(path, w, h, rgba):
    raw = b''.join(b'\x00' + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(t, b):
        return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


class Canvas:
    def __init__(self, w, h, color=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(color) + b'\xff') * (w * h)

    def blit(self, src, sx, sy, sw, sh, dx, dy, dw, dh, flip_v=False, flip_h=False):
        """Scaled copy of a source rectangle (nearest pixel), alpha-blended."""
        w, h, spx = src
        for y in range(dh):
            ty = dy + y
            if ty < 0 or ty >= self.h:
                continue
            yy = sy + (sh - 1 - y * sh // dh if flip_v else y * sh // dh)
            for x in range(dw):
                tx = dx + x
                if tx < 0 or tx >= self.w:
                    continue
                xx = sx + (sw - 1 - x * sw // dw if flip_h else x * sw // dw)
                o = (yy * w + xx) * 4
                a = spx[o + 3]
                if a == 0:
                    continue
                d = (ty * self.w + tx) * 4
                if a == 255:
                    self.px[d:d + 3] = spx[o:o + 3]
                else:
                    for k in range(3):
                        self.px[d + k] = (spx[o + k] * a + self.px[d + k] * (255 - a)) // 255

    def rect(self, x, y, w, h, color, fill=False):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if 0 <= xx < self.w and 0 <= yy < self.h and (fill or yy in (y, y + h - 1) or xx in (x, x + w - 1)):
                    d = (yy * self.w + xx) * 4
                    self.px[d:d + 3] = bytes(color)


def load_sprites(assets):
    frames, sheets = {}, {}
    for line in open(os.path.join(assets, 'Sprites', 'sprites.txt')):
        parts = line.split()
        if parts and parts[0] == 'frame':
            name, sheet = parts[1], parts[2]
            x, y, w, h = map(int, parts[3:7])
            if sheet not in sheets:
                sheets[sheet] = read_png(os.path.join(assets, 'Sprites', sheet))
            frames[name] = (sheets[sheet], x, y, w, h)
    return frames


# What each object layer shows in the picture: a sprite frame, or one chosen by the object.
LAYER_SPRITES = {
    'player': 'player_small_idle_0', 'checkpoint': 'checkpoint_off', 'coins': 'coin_0',
    'stand_destroy_blocks': 'block_crumble_0', 'trampoline': 'trampoline_idle',
    'platform_horizontal': 'platform_3', 'platform_vertical': 'platform_3', 'platform_gravity': 'platform_fall_2',
}
ENEMY_SPRITES = {
    'worm': 'beetle_walk_0', 'snail': 'snail_walk_0', 'frog': 'frog_idle', 'bird': 'bird_fly_0',
    'hedgehog': 'hedgehog_walk_0', 'turtle': 'turtle_walk_0',
}


def main(argv):
    args = argv[1:]
    opts = {'--scale': '16', '--strip': '88', '--from': '0', '--to': '-1', '--bg': '-1'}
    flags = set()
    pos = []
    i = 0
    while i < len(args):
        if args[i] in opts:
            opts[args[i]] = args[i + 1]
            i += 2
        elif args[i].startswith('--'):
            flags.add(args[i])
            i += 1
        else:
            pos.append(args[i])
            i += 1
    map_path, assets, out_path = pos
    scale, strip = int(opts['--scale']), int(opts['--strip'])
    root = ET.parse(map_path).getroot()
    mw, mh = int(root.get('width')), int(root.get('height'))
    c_from = int(opts['--from'])
    c_to = mw - 1 if int(opts['--to']) < 0 else int(opts['--to'])
    ts = root.find('tileset')
    tileset = read_png(os.path.join(assets, 'Maps', ts.find('image').get('source')))
    index = {'Tileset_1.png': 0, 'Tileset_2.png': 1, 'Tileset_3.png': 2, 'Tileset_5.png': 3}.get(
        ts.find('image').get('source'), 0)
    if int(opts['--bg']) >= 0:
        index = int(opts['--bg'])
    sky = read_png(os.path.join(assets, 'Backgrounds', 'bg%d_layer0.png' % index))
    near = read_png(os.path.join(assets, 'Backgrounds', 'bg%d_layer1.png' % index))
    sprites = load_sprites(assets)

    cols = c_to - c_from + 1
    nstrips = (cols + strip - 1) // strip
    width = min(strip, cols) * scale
    strip_h = mh * scale + 6
    canvas = Canvas(width, nstrips * strip_h, (20, 20, 30))
    view_h = 14 * scale
    view_top = int(1.5 * scale)  # the camera's fixed height: its view starts 1.5 rows down

    def cell_origin(c, r):
        k = (c - c_from) // strip
        return (c - c_from - k * strip) * scale, k * strip_h + r * scale

    for k in range(nstrips):
        y0 = k * strip_h
        # The sky and the near silhouette, stretched over the view's height like the game does.
        for x in range(0, width, view_h * 16 // 9):
            canvas.blit(sky, 0, 0, sky[0], sky[1], x, y0 + view_top, view_h * 16 // 9, view_h)
            canvas.blit(near, 0, 0, near[0], near[1], x, y0 + view_top, view_h * 16 // 9, view_h)
        canvas.rect(0, y0 + view_top + view_h, width, mh * scale - view_top - view_h, (60, 50, 45), fill=True)

    for layer in root.findall('layer'):
        data = [int(v) for v in re.split(r'[,\s]+', layer.find('data').text.strip()) if v]
        for idx, gid in enumerate(data):
            if not gid:
                continue
            c, r = idx % mw, idx // mw
            if not c_from <= c <= c_to:
                continue
            flip_h, flip_v = bool(gid & 0x80000000), bool(gid & 0x40000000)
            local = (gid & 0x0FFFFFFF) - 1
            x, y = cell_origin(c, r)
            canvas.blit(tileset, (local % 8) * 32, (local // 8) * 32, 32, 32, x, y, scale, scale, flip_v, flip_h)

    templates = {}

    def resolved(o):
        """The object's attributes and properties with its template's under them."""
        attrs, props = {}, {}
        if o.get('template'):
            path = os.path.join(os.path.dirname(map_path), o.get('template'))
            if path not in templates:
                templates[path] = ET.parse(path).getroot().find('object')
            attrs.update(templates[path].attrib)
            props.update({p.get('name'): p.get('value') for p in templates[path].iter('property')})
        attrs.update(o.attrib)
        props.update({p.get('name'): p.get('value') for p in o.iter('property')})
        return attrs, props

    for group in root.findall('objectgroup'):
        name = group.get('name')
        for o in group.findall('object'):
            attrs, props = resolved(o)
            x, y = int(float(attrs['x'])), int(float(attrs['y']))
            w, h = int(float(attrs.get('width', 0))), int(float(attrs.get('height', 0)))
            # A tile object hangs up from its bottom-left corner: it stands for the cell above y.
            c, r = x // 32, (y - 1) // 32 if 'gid' in attrs else y // 32
            if name in ('physics', 'trap'):
                if '--colliders' in flags:
                    color = (40, 90, 255) if name == 'physics' else (255, 30, 30)
                    for cc in range(c, c + max(1, w // 32)):
                        if c_from <= cc <= c_to:
                            ox, oy = cell_origin(cc, 0)
                            top = oy + y * scale // 32
                            hh = max(1, h * scale // 32)
                            canvas.rect(ox, top, scale, 1, color, True)
                            canvas.rect(ox, top + hh - 1, scale, 1, color, True)
                            if cc == c:
                                canvas.rect(ox, top, 1, hh, color, True)
                            if cc == c + max(1, w // 32) - 1:
                                canvas.rect(ox + scale - 1, top, 1, hh, color, True)
                continue
            if not c_from <= c <= c_to:
                continue
            frame = LAYER_SPRITES.get(name)
            if name == 'destroyable_blocks':
                frame = 'block_brick_%s' % props.get('1', '0')
            elif name == 'bonus_blocks':
                frame = 'block_bonus_0'
            elif name == 'enemies':
                frame = ENEMY_SPRITES.get(props.get('kind'), 'beetle_walk_0')
            ox, oy = cell_origin(c, r)
            if name == 'finish':
                src, sx, sy, sw, sh = sprites['castle']
                canvas.blit(src, sx, sy, sw, sh, ox - 2 * scale, oy - 4 * scale, 5 * scale, 5 * scale)
                continue
            if name in ('hidden_bonus_level', 'enemies_obstacles'):
                color = {'enter': (0, 255, 0), 'exit': (255, 0, 255), 'fall': (0, 255, 255),
                         'spawn': (255, 255, 0)}.get(props.get('kind'), (255, 128, 0))
                canvas.rect(ox, oy, scale, scale, color)
                canvas.rect(ox + 2, oy + 2, scale - 4, scale - 4, color)
                continue
            if frame and frame in sprites:
                src, sx, sy, sw, sh = sprites[frame]
                canvas.blit(src, sx, sy, sw, sh, ox, oy + scale - sh * scale // 32, sw * scale // 32, sh * scale // 32)

    for k in range(nstrips):
        for edge in (view_top, view_top + view_h):
            canvas.rect(0, k * strip_h + edge, width, 1, (255, 255, 255), True)
    write_png(out_path, canvas.w, canvas.h, canvas.px)


if __name__ == '__main__':
    main(sys.argv)
