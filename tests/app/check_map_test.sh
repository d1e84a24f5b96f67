#!/usr/bin/env bash
# game --check-map as a level designer runs it: exit 0 clean, 1 warnings only, 2 errors, with
# the line that says why, whatever the order of its options.
set -u
game=$1
maps=$2
fail=0
check() {  # check NAME EXPECTED_STATUS EXPECTED_TEXT -- ARGS...
  local name=$1 want=$2 text=$3
  shift 4
  local out status
  out=$("$game" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; } ||
     { [ -z "$text" ] && [ -n "$out" ]; }; then
    echo "FAIL $name: status $status (want $want), output: $out"
    fail=1
  fi
}

check clean 0 "" -- --check-map "$maps/clean.tmx"
check far-object 1 'object 2 (line 9) of layer "physics" skipped: x is 1e+39 pixels' -- --check-map "$maps/far_object.tmx"
check huge-tiles 1 'tileset "huge" (firstgid 65) skipped' -- --check-map "$maps/huge_tiles.tmx"
check wide-layer 1 "larger than its map (4 x 2)" -- --check-map "$maps/wide_layer.tmx"
check missing-image 2 "image 'gone.png' not found" -- --check-map "$maps/missing_image.tmx"
check broken 2 "error: line 3: XML error" -- --check-map "$maps/broken.tmx"
check no-such-file 2 "cannot read map" -- --check-map "$maps/nothing.tmx"
check worst-of-all 2 "XML error" -- --check-map "$maps/clean.tmx" "$maps/far_object.tmx" "$maps/broken.tmx"
check warnings-of-all 1 "1e+39" -- --check-map "$maps/clean.tmx" "$maps/far_object.tmx"
check root-first 0 "" -- --check-map --root "$maps" "$maps/clean.tmx" "$maps/clean.tmx"
check root-after 0 "" -- --check-map "$maps/clean.tmx" --root "$maps"
check root-before 0 "" -- --root "$maps" --check-map "$maps/clean.tmx"
check outside-root 2 "outside the root folder" -- --check-map "$maps/../tmx/layers.tmx" --root "$maps"
check no-maps 2 "--check-map needs at least one map file" -- --check-map --root "$maps"
check maps-without-check 2 "--check-map" -- "$maps/clean.tmx"
[ "$fail" -eq 0 ] && echo "check-map: all checks passed"
exit $fail
