#!/usr/bin/env bash
# The game as installed: `cmake --install` into a scratch prefix gives the program, its assets,
# the menu entry, the icons, the AppStream metadata and the man page; the desktop files pass
# their validators (where Debian's are installed); the man page names every option of --help;
# and the program, moved with its prefix elsewhere, finds its assets and clears Level1's
# recorded run.
set -u
build=$1
replay=$2
source "$(dirname "$0")/check.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log" 2>&1; then
  echo "FAIL: cmake --install:"; cat "$scratch/install.log"; exit 1
fi
# Any prefix: the program looks for its assets from its own folder, not where it was installed.
mv "$scratch/first" "$scratch/prefix"
prefix=$scratch/prefix
id=org.castledash.CastleDash
for file in bin/castle-dash share/castle-dash/Maps/Level1.tmx share/castle-dash/Maps/Tileset_1.png \
            share/castle-dash/UI/font.png share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man6/castle-dash.6.gz; do
  [ -s "$prefix/$file" ] || { echo "FAIL: $file is not installed"; fail=1; }
done
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/castle-dash.png
  # The PNG header's width and height, big-endian.
  if [ ! -s "$icon" ] || [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" != "$(printf '%08x%08x' "$size" "$size")" ]; then
    echo "FAIL: no $size x $size icon"; fail=1
  fi
done
[ -e "$prefix/share/castle-dash/icons" ] && { echo "FAIL: the icons are installed among the assets too"; fail=1; }

if command -v appstreamcli >/dev/null; then
  check appstream 0 "" -- appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
  check desktop-entry 0 "" -- desktop-file-validate "$prefix/share/applications/$id.desktop"
fi
grep -q '^Exec=castle-dash$' "$prefix/share/applications/$id.desktop" || { echo "FAIL: the menu entry starts another program"; fail=1; }

# Every option the program offers is in its man page.
page=$(gzip -dc "$prefix/share/man/man6/castle-dash.6.gz" | sed 's/\\-/-/g')
for option in $("$prefix/bin/castle-dash" --help | grep -oE '^ +--[a-z-]+' | tr -d ' '); do
  grep -qF -- "$option" <<<"$page" || { echo "FAIL: the man page does not name $option"; fail=1; }
done

check installed-level1 0 '"cleared":true,"rating":3' -- \
  "$prefix/bin/castle-dash" --headless --level 1 --dt 0.016666 --frames "$(replay_frames "$replay")" --input "$replay"
[ "$fail" -eq 0 ] && echo "install: all checks passed"
exit $fail
