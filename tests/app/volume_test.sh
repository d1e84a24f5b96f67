#!/usr/bin/env bash
# The volumes of the options screen, heard in what the game really plays: SDL's "disk" sound
# driver writes the mixed output to a file. The home screen's music at volume 0 is all zeros, and
# louder at 5 than at 0, and at 10 than at 5. Each volume is set by tapping the options screen's
# "-" in a headless run on a settings folder of its own, which the window run then uses.
set -u
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
# The display's and the sound driver's libraries leave allocations at exit that a sanitizer reports.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

loudness() {  # the root mean square of the 16-bit samples of a file
  od -An -v -td2 -w2 "$1" | awk '{ s += $1 * $1; n++ } END { if (n == 0) print -1; else printf "%d\n", sqrt(s / n) }'
}

declare -A rms
for volume in 0 5 10; do
  taps=$scratch/taps$volume.txt
  echo "10 Tap 640 644" >"$taps"  # OPTIONS
  for ((i = 0; i < 10 - volume; i++)); do
    echo "$((20 + 2 * i)) Tap 716 148" >>"$taps"  # the music's "-"
    echo "$((21 + 2 * i)) Tap 716 236" >>"$taps"  # the effects' "-"
  done
  "$game" --headless --frames 60 --input "$taps" --settings "$scratch/s$volume" >/dev/null 2>&1
  if [ "$volume" -lt 10 ] && ! grep -q "^MusicVolume=$volume$" "$scratch/s$volume/settings.txt"; then
    echo "FAIL: the options screen did not store music volume $volume"; fail=1
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/out$volume.raw" \
    "$game" --frames 90 --settings "$scratch/s$volume" >/dev/null 2>&1
  [ -s "$scratch/out$volume.raw" ] || { echo "FAIL: no sound written at volume $volume"; fail=1; continue; }
  rms[$volume]=$(loudness "$scratch/out$volume.raw")
done
echo "loudness of the music: volume 0: ${rms[0]:-none}, 5: ${rms[5]:-none}, 10: ${rms[10]:-none}"
[ "${rms[0]:-1}" -eq 0 ] || { echo "FAIL: volume 0 is not silence"; fail=1; }
[ "${rms[5]:-0}" -gt 0 ] && [ "${rms[10]:-0}" -gt "${rms[5]:-0}" ] || { echo "FAIL: not louder as the volume rises"; fail=1; }
[ "$fail" -eq 0 ] && echo "volume: all checks passed"
exit $fail
