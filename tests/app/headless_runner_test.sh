#!/usr/bin/env bash
# The headless runner: deterministic summaries, and one clear line for every bad input.
set -u
game=$1
data=$2
fail=0
check() {  # check NAME EXPECTED_STATUS EXPECTED_TEXT -- ARGS...
  local name=$1 want=$2 text=$3
  shift 4
  local out status
  out=$("$game" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: status $status (want $want), output: $out"
    fail=1
  fi
}

args=(--headless --frames 240 --dt 0.0166666 --seed 7 --level 1 --input "$data/walk.txt")
first=$("$game" "${args[@]}" 2>/dev/null)
second=$("$game" "${args[@]}" 2>/dev/null)
if [ -z "$first" ] || [ "$first" != "$second" ]; then
  echo "FAIL: two runs differ or print nothing:"; echo "$first"; echo "$second"; fail=1
fi
grep -q '"frames":240' <<<"$first" || { echo "FAIL: summary lacks the frame count: $first"; fail=1; }

check bad-line 2 "bad.txt:3: unknown input name 'Jmup'" -- --headless --input "$data/bad.txt"
check bad-frames 2 "--frames" -- --headless --frames -5
check bad-dt 2 "--dt" -- --headless --dt 0
check unknown-option 2 "--warp" -- --warp
check unknown-scene 2 "unknown scene 'Moon'" -- --headless --scene Moon
check help 0 "--check-map" -- --help
[ "$fail" -eq 0 ] && echo "headless runner: all checks passed"
exit $fail
