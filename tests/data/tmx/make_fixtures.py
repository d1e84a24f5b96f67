#!/usr/bin/env python3
"""Writes the encoded tile-layer fixtures of this folder. Run once by hand after a change;
the tests read the committed output and never run this script."""
import base64
import gzip
import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
H, V, D, R = 0x80000000, 0x40000000, 0x20000000, 0x10000000
# 4 x 3 tiles; the same raw gids in every encoding (tests/tmx expect exactly these).
GIDS = [1, 2 | H, 0, 3 | V,
        4 | D, 5 | H | V, 9, 10 | R,
        0, 8, 1 | H | V | D, 2]

HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="16" tileheight="16" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="tiles" tilewidth="16" tileheight="16" tilecount="8" columns="4">
  <image source="images/tiles.png" width="64" height="32"/>
 </tileset>
 <tileset firstgid="9" name="pieces" tilewidth="16" tileheight="16" tilecount="2" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0"><image source="images/piece0.png" width="16" height="16"/></tile>
  <tile id="1"><image source="images/piece1.png" width="16" height="16"/></tile>
 </tileset>
 <layer id="1" name="ground" width="4" height="3">
"""
FOOTER = """ </layer>
</map>
"""


def raw_bytes(gids):
    return b"".join(struct.pack("<I", g) for g in gids)


def zstd(data):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "in")
        with open(path, "wb") as f:
            f.write(data)
        return subprocess.run(["zstd", "-q", "-c", "-19", path], check=True, capture_output=True).stdout


def data_element(encoding, gids):
    if encoding == "xml":
        tiles = "".join('   <tile/>\n' if g == 0 else f'   <tile gid="{g}"/>\n' for g in gids)
        return "  <data>\n" + tiles + "  </data>\n"
    if encoding == "csv":
        rows = [",".join(str(g) for g in gids[i:i + 4]) for i in range(0, len(gids), 4)]
        return '  <data encoding="csv">\n' + ",\n".join(rows) + "\n</data>\n"
    raw = raw_bytes(gids)
    compressors = {"base64": (None, raw), "zlib": ("zlib", zlib.compress(raw)),
                   "gzip": ("gzip", gzip.compress(raw)), "zstd": ("zstd", zstd(raw))}
    name, payload = compressors[encoding]
    attr = f' compression="{name}"' if name else ""
    return f'  <data encoding="base64"{attr}>\n   {base64.b64encode(payload).decode()}\n  </data>\n'


def write(relpath, text):
    path = os.path.join(HERE, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def chunk(x, y, gids, encoding):
    body = data_element(encoding, gids)
    inner = body[body.index(">") + 1:body.rindex("</data>")]
    return f'   <chunk x="{x}" y="{y}" width="2" height="2">{inner}</chunk>\n'


def infinite():
    head = HEADER.replace('width="4" height="3" tilewidth', 'width="4" height="2" tilewidth').replace(
        'infinite="0"', 'infinite="1"').replace('<layer id="1" name="ground" width="4" height="3">',
                                                '<layer id="1" name="csv" width="4" height="2">')
    text = head + '  <data encoding="csv">\n'
    text += chunk(-2, 0, [1, 2, 3, 4], "csv") + chunk(0, 0, [5 | H, 0, 0, 6], "csv")
    text += '  </data>\n </layer>\n <layer id="2" name="zlib" width="2" height="2">\n'
    text += '  <data encoding="base64" compression="zlib">\n' + chunk(0, -2, [7, 8, 9, 10 | V], "zlib")
    text += "  </data>\n" + FOOTER
    write("infinite.tmx", text)


def main():
    for encoding in ["xml", "csv", "base64", "zlib", "gzip", "zstd"]:
        write(f"encodings/{encoding}.tmx", HEADER.replace('images/', '../images/') + data_element(encoding, GIDS) + FOOTER)
    infinite()


if __name__ == "__main__":
    main()
