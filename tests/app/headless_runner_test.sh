#!/usr/bin/env bash
# The game program as a user runs it: deterministic summaries, and for every command line that
# cannot be carried out a status other than 0 and one clear line.
set -u
game=$1
data=$2
source "$(dirname "$0")/check.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

walk=(--headless --frames 240 --dt 0.0166666 --seed 7 --level 1)
args=("${walk[@]}" --input "$data/walk.txt")
first=$("$game" "${args[@]}" 2>/dev/null)
second=$("$game" "${args[@]}" 2>/dev/null)
if [ -z "$first" ] || [ "$first" != "$second" ]; then
  echo "FAIL: two runs differ or print nothing:"; echo "$first"; echo "$second"; fail=1
fi
grep -q '"frames":240' <<<"$first" || { echo "FAIL: summary lacks the frame count: $first"; fail=1; }
# A script saved with a UTF-8 byte-order mark plays as the same script without one.
{ printf '\xef\xbb\xbf'; cat "$data/walk.txt"; } >"$scratch/marked.txt"
marked=$("$game" "${walk[@]}" --input "$scratch/marked.txt" 2>/dev/null)
[ "$marked" = "$first" ] || { echo "FAIL: a script with a byte-order mark plays otherwise: $marked"; fail=1; }

# One scripted game from the home screen: tap level 1, stand until the countdown runs out, take
# the continue through the video, pause and quit home; each step's outcome where the run stops.
for step in '20|"scene":"Home"' \
            '40|"scene":"Game","level":1,' \
            '12150|"hearts":3,.*"timeLeft":-[0-9.e-]+,"panel":"continue"' \
            '12560|"hearts":4,"coins":0,"enemies":2,"knockedOut":0,"blocksBroken":0,"timeLeft":-[0-9.e-]+,"cleared":false,"unlocked":1' \
            '12610|"panel":"pause"' \
            '12700|"scene":"Home"'; do
  out=$("$game" --headless --dt 0.0166666 --seed 1 --input "$data/continue.txt" --frames "${step%%|*}" 2>/dev/null)
  grep -qE -- "${step#*|}" <<<"$out" || { echo "FAIL scripted game at frame ${step%%|*}: $out"; fail=1; }
done

# A settings folder of the run's own: what one run stores, the next one finds there.
"$game" --headless --dt 0.0166666 --seed 1 --frames 40 --input "$data/continue.txt" --settings "$scratch/settings" >/dev/null 2>&1
check kept-settings       0 '"unlocked":1,'                                -- "$game" --headless --frames 1 --settings "$scratch/settings"
[ -s "$scratch/settings/settings.txt" ] || { echo "FAIL kept-settings: no settings.txt in the folder"; fail=1; }
touch "$scratch/plain-file"
# A testing run sees every level unlocked, up to the highest with a map (one still being made may
# have none yet), and stores nothing of it.
maps=$(find "$(dirname "$game")/../assets/Maps" -name 'Level*.tmx' -printf '%f\n' | sed -n 's/^Level\([0-9]*\)\.tmx$/\1/p' | sort -n | tail -1)
check unlock-all          0 "\"unlocked\":$maps,"                           -- "$game" --headless --frames 1 --unlock-all --settings "$scratch/settings"
check unlock-not-kept     0 '"unlocked":1,'                                -- "$game" --headless --frames 1 --settings "$scratch/settings"

# A binding chosen on the options screen is kept for the next run: Level1's recorded run with J
# for every jump clears the level only where J is Jump.
replay=$(dirname "$0")/../replays/Level1.txt
sed 's/ Jump / Key J /' "$replay" >"$scratch/clear_with_j.txt"
check options-closed      0 '"scene":"Home"'                               -- \
  "$game" --headless --dt 0.0166666 --frames 100 --input "$data/bind_jump_to_j.txt" --settings "$scratch/bound"
grep -q '^BindJumpKey1=13$' "$scratch/bound/settings.txt" || { echo "FAIL options: J is not stored for JUMP"; fail=1; }
check j-jumps             0 '"cleared":true'                               -- \
  "$game" --headless --level 1 --dt 0.016666 --frames "$(replay_frames "$replay")" --input "$scratch/clear_with_j.txt" --settings "$scratch/bound"
check j-without-binding   0 '"cleared":false'                              -- \
  "$game" --headless --level 1 --dt 0.016666 --frames "$(replay_frames "$replay")" --input "$scratch/clear_with_j.txt"

printf '\033[31m Jump 1\n' >"$scratch/escape.txt"
mkfifo "$scratch/fifo"  # with nothing at its other end, a read or write of it never ends
mkdir "$scratch/no-maps"
mkdir -p "$scratch/broken-map/Maps"
printf '<map version="1.10" orientation="orthogonal"' >"$scratch/broken-map/Maps/Level1.tmx"

check help                0 "--check-map"                                  -- "$game" --help
check plain-run           0 '"frames":1,'                                  -- "$game" --headless --frames 1
check leading-zero        0 '"frames":10,'                                 -- "$game" --headless --frames 010
check leading-zero-8      0 '"frames":8,'                                  -- "$game" --headless --frames 08
check largest-seed        0 '"frames":1,'                                  -- "$game" --headless --frames 1 --seed 18446744073709551615
check bad-line            2 "bad.txt:3: unknown input name 'Jmup'"         -- "$game" --headless --input "$data/bad.txt"
check input-fifo          2 "--input: $scratch/fifo: a FIFO, not a regular file" -- timeout 10 "$game" --headless --input "$scratch/fifo"
check escaped-bytes       2 "bad frame number '\\x1b[31m'"                 -- "$game" --headless --input "$scratch/escape.txt"
check negative-frames     2 "--frames: '-5' is not a plain decimal number" -- "$game" --headless --frames -5
check hex-frames          2 "--frames: '0x10' is not a plain decimal"      -- "$game" --headless --frames 0x10
check too-many-frames     2 "--frames: 100000001 is out of range"          -- "$game" --headless --frames 100000001
check seed-overflow       2 "--seed: 18446744073709551616 is out of range" -- "$game" --headless --seed 18446744073709551616
check zero-dt             2 "--dt: 0 is out of range"                      -- "$game" --headless --dt 0
check nan-dt              2 "--dt: 'nan' is not a plain decimal number"    -- "$game" --headless --dt nan
check infinite-dt         2 "--dt: inf is out of range"                    -- "$game" --headless --dt inf
check level-zero          2 "--level: 0 is out of range"                   -- "$game" --headless --level 0
check level-without-map   2 '--level: no map "Level999"'                   -- "$game" --headless --level 999
check assets-without-maps 2 'no map "Level1" in the assets folder'         -- "$game" --headless --assets "$scratch/no-maps"
check map-not-built       1 "level 1 could not be built from its map"     -- "$game" --headless --frames 5 --level 1 --assets "$scratch/broken-map"
check map-not-built-home  1 '"scene":"Home"'                               -- "$game" --headless --frames 5 --level 1 --assets "$scratch/broken-map"
start=$data/../start/columns.tmx
check map-at-column       0 '"player":[8,'                                 -- "$game" --headless --frames 5 --map "$start" --at 8
check map-at-checkpoint   0 '"player":[30,'                                -- "$game" --headless --frames 5 --map "$start" --checkpoint 1
check map-not-tmx         2 "--map: $data/walk.txt is not a .tmx map"      -- "$game" --headless --map "$data/walk.txt"
check map-missing         2 "--map: File does not exist"                   -- "$game" --headless --map "$scratch/none.tmx"
check at-without-ground   2 '--at: no ground to stand on in column 12 of "MapFile/columns" (columns 0 to 79)' -- "$game" --headless --map "$start" --at 12
# A designer's copy of a level saved alone elsewhere finds what it names and its folder
# lacks (the tileset picture, the kit's templates and their pictures) among the game's own maps:
# it checks clean and plays the recorded clear to the castle as the level does (the fixed Level1).
mkdir "$scratch/copy"
cp "$data/../levels/Level1.tmx" "$scratch/copy/Mine.tmx"
cp "$data/../../../assets/Maps/Level1.tmx" "$scratch/copy/Shipped.tmx"
check lone-map-checks     0 ""                                             -- "$game" --check-map "$scratch/copy/Mine.tmx" "$scratch/copy/Shipped.tmx"
check lone-map-plays      0 '"scene":"Game"'                               -- "$game" --headless --frames 5 --map "$scratch/copy/Shipped.tmx"
check lone-map-clears     0 '"coins":33,"enemies":6,"knockedOut":1,"blocksBroken":0,"timeLeft":162.65911865234375,"panel":"level clear","cleared":true' \
  -- "$game" --headless --dt 0.016666 --seed 1 --frames 2290 --map "$scratch/copy/Mine.tmx" --input "$data/../gadgets/level1_clear.txt"
check checkpoint-too-far  2 '--checkpoint: "Level1" has 1 checkpoint'       -- "$game" --headless --level 1 --checkpoint 2
check at-and-checkpoint   2 "--at excludes --checkpoint"                   -- "$game" --headless --at 3 --checkpoint 1
check unknown-option      2 "--warp"                                       -- "$game" --warp
check unknown-scene       2 "unknown scene 'Moon'"                         -- "$game" --headless --scene Moon
check settings-not-folder 2 "--settings: cannot use the folder"            -- "$game" --headless --settings "$scratch/plain-file"

# The window's options, when the game is built with its front end.
if "$game" --help | grep -q -- --screenshot-after; then
  shot=(--level 1 --screenshot-after 3 --out)
  check headless-screenshot 2 "excludes"                                   -- "$game" --headless "${shot[@]}" "$scratch/a.png"
  check out-fifo          2 "--out: $scratch/fifo: a FIFO, not a regular file" -- timeout 10 "$game" "${shot[@]}" "$scratch/fifo"
  check bad-window-size     2 "--window-size: '72O' is not a plain decimal" -- "$game" --window-size 1280x72O
  check no-display          1 "--screenshot-after needs a display"         -- env -u DISPLAY -u WAYLAND_DISPLAY "$game" "${shot[@]}" "$scratch/a.png"
  # A recording: its window ends with the summary its headless replay comes to, and a replay at
  # another frame time or seed is refused. (Its input from a player: tests/platform.)
  check record-headless     2 "--headless excludes --record"               -- "$game" --headless --level 1 --record "$scratch/r.txt"
  check record-no-display   1 "--record needs a display"                   -- env -u DISPLAY -u WAYLAND_DISPLAY "$game" --level 1 --record "$scratch/r.txt"
  dummy=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game")
  check record-no-level     2 "--record: a recording starts with a level"  -- "${dummy[@]}" --frames 5 --record "$scratch/r.txt"
  recorded=$("${dummy[@]}" --level 1 --at 20 --seed 4 --frames 40 --record "$scratch/r.txt" 2>/dev/null)
  replayed=$("$game" --headless --level 1 --at 20 --frames 40 --input "$scratch/r.txt" 2>/dev/null)
  if [ -z "$recorded" ] || [ "$recorded" != "$replayed" ]; then
    echo "FAIL record: the window and its replay differ:"; echo "$recorded"; echo "$replayed"; fail=1
  fi
  check replay-other-dt     2 "r.txt: recorded at a frame time of 0.016666666666666666 s; --dt 0.02" -- "$game" --headless --input "$scratch/r.txt" --dt 0.02
  check replay-other-seed   2 "r.txt: recorded with seed 4; --seed 5"      -- "$game" --headless --input "$scratch/r.txt" --seed 5
  if command -v Xvfb >/dev/null; then
    # A display server of this script's own, so that the status checked is the game's
    # (xvfb-run's own clean-up can fail and replace it when several run at once).
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$scratch/display")"
    # The display's own libraries leave allocations behind at exit that a sanitizer would report.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    check full-disk       1 "cannot write /dev/full"                       -- "$game" "${shot[@]}" /dev/full
    check screenshot      0 ""                                             -- "$game" "${shot[@]}" "$scratch/a.png"
    [ -s "$scratch/a.png" ] || { echo "FAIL screenshot: no picture written"; fail=1; }
    # A player's window whose data folder cannot be made says so once, and plays on.
    printf 'not a folder' >"$scratch/plain-file"
    out=$(XDG_DATA_HOME="$scratch/plain-file/data" "$game" --frames 30 2>&1)
    status=$?
    if [ "$status" -ne 0 ] || [ "$(grep -c "no preferences folder: .*progress is kept for this session only" <<<"$out")" -ne 1 ]; then
      echo "FAIL no-data-folder: status $status, output: $out"; fail=1
    fi
  fi
fi
[ "$fail" -eq 0 ] && echo "game command line: all checks passed"
exit $fail
