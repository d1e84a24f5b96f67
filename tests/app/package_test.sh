#!/usr/bin/env bash
# The Debian package of a release build: cpack makes it; its control fields are clean, its
# dependencies are the runtime packages of the libraries the program links, every file in it is
# root's and under /usr, the program is stripped; unpacked into a scratch folder, the program plays Level1's recorded
# run through from there.
set -u
build=$1
replay=$2
source "$(dirname "$0")/check.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  echo "FAIL: cpack:"; cat "$scratch/cpack.log"; exit 1
fi
deb=$(ls "$scratch"/out/castle-dash_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no package made:"; cat "$scratch/cpack.log"; exit 1; }

info=$(dpkg-deb --field "$deb")
for field in 'Package: castle-dash' 'Section: games' 'Architecture: ' 'Maintainer: ' 'Description: '; do
  grep -q "^$field" <<<"$info" || { echo "FAIL: no '$field' in the control fields:"; echo "$info"; fail=1; }
done
# Computed from the program: one package per linked library, each with a version.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libpugixml1v5 libstdc++6 libc6; do
  grep -qF ", $library (>= " <<<", $depends" || { echo "FAIL: Depends lacks $library: $depends"; fail=1; }
done

contents=$(dpkg-deb --contents "$deb")
if grep -v ' root/root ' <<<"$contents" | grep -q .; then
  echo "FAIL: files not owned by root:"; grep -v ' root/root ' <<<"$contents" | head -5; fail=1
fi
if awk '{print $6}' <<<"$contents" | grep -vE '^\./(usr/.*)?$' | grep -q .; then
  echo "FAIL: files outside /usr:"; awk '{print $6}' <<<"$contents" | grep -vE '^\./(usr/.*)?$' | head -5; fail=1
fi

dpkg-deb -x "$deb" "$scratch/root"
if readelf -S "$scratch/root/usr/bin/castle-dash" | grep -q '\.symtab'; then
  echo "FAIL: the program is packed with its symbol table (not stripped)"; fail=1
fi
check unpacked-level1 0 '"cleared":true,"rating":3' -- \
  "$scratch/root/usr/bin/castle-dash" --headless --level 1 --dt 0.016666 --frames "$(replay_frames "$replay")" --input "$replay"
[ "$fail" -eq 0 ] && echo "package: all checks passed"
exit $fail
