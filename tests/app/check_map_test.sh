#!/usr/bin/env bash
# game --check-map as a level designer runs it: exit 0 clean, 1 warnings only, 2 errors, with
# the line that says why, whatever the order of its options.
set -u
game=$1
maps=$2
source "$(dirname "$0")/check.sh"

check clean 0 "" -- "$game" --check-map "$maps/clean.tmx"
check far-object 1 'object 2 (line 9) of layer "physics" skipped: x is 1e+39 pixels' -- "$game" --check-map "$maps/far_object.tmx"
check huge-tiles 1 'tileset "huge" (firstgid 65) skipped' -- "$game" --check-map "$maps/huge_tiles.tmx"
check wide-layer 1 "larger than its map (4 x 2)" -- "$game" --check-map "$maps/wide_layer.tmx"
check missing-image 2 "image 'gone.png' not found" -- "$game" --check-map "$maps/missing_image.tmx"
check broken 2 "error: line 3: XML error" -- "$game" --check-map "$maps/broken.tmx"
check no-such-file 2 "cannot read map" -- "$game" --check-map "$maps/nothing.tmx"
check worst-of-all 2 "XML error" -- "$game" --check-map "$maps/clean.tmx" "$maps/far_object.tmx" "$maps/broken.tmx"
check warnings-of-all 1 "1e+39" -- "$game" --check-map "$maps/clean.tmx" "$maps/far_object.tmx"
check root-first 0 "" -- "$game" --check-map --root "$maps" "$maps/clean.tmx" "$maps/clean.tmx"
check root-after 0 "" -- "$game" --check-map "$maps/clean.tmx" --root "$maps"
check root-before 0 "" -- "$game" --root "$maps" --check-map "$maps/clean.tmx"
check outside-root 2 "outside the root folder" -- "$game" --check-map "$maps/../tmx/layers.tmx" --root "$maps"
check no-maps 2 "--check-map needs at least one map file" -- "$game" --check-map --root "$maps"
check maps-without-check 2 "--check-map" -- "$game" "$maps/clean.tmx"
# A name in the map that holds terminal control bytes is quoted escaped.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$maps/Tileset_5.png" "$scratch/"
{ sed '/<\/map>/d' "$maps/clean.tmx"; printf ' <objectgroup id="9" name="\033[31mred"/>\n</map>\n'; } >"$scratch/escape.tmx"
check escaped-name 1 '\x1b[31mred' -- "$game" --check-map "$scratch/escape.tmx"
# A missing level among the numbered ones locks every level after it.
mkdir "$scratch/levels"
cp "$maps/Tileset_5.png" "$scratch/levels/"
cp "$maps/mistakes/clean.tmx" "$scratch/levels/Level1.tmx"
cp "$maps/mistakes/clean.tmx" "$scratch/levels/Level3.tmx"
check level-gap 2 "levels: error: Level2.tmx is missing: the levels after it, up to 3, can never be unlocked by play" -- "$game" --check-map "$scratch/levels/Level3.tmx"
cp "$maps/mistakes/clean.tmx" "$scratch/levels/Level2.tmx"
check no-level-gap 0 "" -- "$game" --check-map "$scratch/levels/Level1.tmx"
[ "$fail" -eq 0 ] && echo "check-map: all checks passed"
exit $fail
