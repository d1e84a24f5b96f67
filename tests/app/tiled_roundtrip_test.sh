#!/usr/bin/env bash
# The shipped levels as Tiled itself writes them: saved again, with their templates detached,
# and through Tiled's JSON and back. Each must check clean and play as the original does, the
# recorded clear of Level1 included. Needs Debian's tiled (scripts/bootstrap.sh installs it);
# without it the test is skipped.
set -u
game=$1
assets=$2
replay=$3
if ! command -v tiled >/dev/null; then
  echo "SKIPPED: tiled is not installed"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Tiled keeps its settings in the home folder: give it one of its own, and no display.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/home QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME"
fail=0
summary() {  # assets folder, level number, extra options...
  local folder=$1 level=$2
  shift 2
  "$game" --headless --assets "$folder" --level "$level" --dt 0.016666 --frames 3000 --seed 1 "$@" 2>/dev/null
}
for variant in saved detached json; do
  cp -r "$assets" "$scratch/$variant"
  for map in "$assets"/Maps/Level*.tmx; do
    name=$(basename "$map")
    level=${name#Level}
    level=${level%.tmx}
    # Written beside the copy it is made from, so that its relative paths stay as they were.
    in=$scratch/$variant/Maps/$name
    out=$scratch/$variant/Maps/written.tmx
    case $variant in
      saved) tiled --export-map tmx "$in" "$out" ;;
      detached) tiled --export-map --detach-templates tmx "$in" "$out" ;;
      json) tiled --export-map json "$in" "$scratch/$variant/Maps/written.json" &&
        tiled --export-map tmx "$scratch/$variant/Maps/written.json" "$out" ;;
    esac >"$scratch/tiled.log" 2>&1 || { echo "FAIL: $variant $name: tiled could not write it: $(cat "$scratch/tiled.log")"; fail=1; continue; }
    mv "$out" "$in"
    out=$in
    if cmp -s "$map" "$out"; then
      echo "FAIL: $variant $name: Tiled wrote the map byte for byte, so this tests nothing"
      fail=1
    fi
    # What the check says of the map itself: the folder's own finding of a level number without
    # its map (a level still being made) is none of Tiled's doing.
    check=$("$game" --check-map "$out" 2>&1 | grep -v 'is missing: the levels after it, up to [0-9]*, can never be unlocked by play$')
    if [ -n "$check" ]; then
      echo "FAIL: $variant $name: the check says: $check"
      fail=1
    fi
    if [ "$(summary "$scratch/$variant" "$level")" != "$(summary "$assets" "$level")" ]; then
      echo "FAIL: $variant $name plays differently"
      fail=1
    fi
  done
  if [ "$(summary "$scratch/$variant" 1 --input "$replay")" != "$(summary "$assets" 1 --input "$replay")" ]; then
    echo "FAIL: $variant: the recorded clear of Level1 plays differently"
    fail=1
  fi
done
[ "$fail" -eq 0 ] && echo "tiled round trip: the shipped levels read and play the same as Tiled writes them"
exit $fail
