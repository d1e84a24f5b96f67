#!/usr/bin/env bash
# Sets up what is missing, plays the headless demo the way a fresh clone's first ./play.sh does,
# checks that the game's modules include each other in no circle, builds the release and
# address-sanitizer presets and runs every test in both, builds the thread-sanitizer preset (only
# the test programs of threaded code) and runs the tests with "Thread" in their name there, builds
# the browser version and plays it on an emulated phone in headless Chromium and in WebKit, runs
# the fuzz targets for a bounded time, and ends with the summary lines.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh

jobs=$(nproc)
status=0
summary=()

# The README's first command on a fresh clone: ./play.sh builds only the game, into an empty
# build folder, and its headless demo must show Level1 built, not an empty level. On a fresh
# clone that folder is the release preset's own, which the release step below then completes,
# so nothing is built twice; elsewhere a scratch folder stands in for it.
echo "== first ./play.sh =="
if [ -e build/release ]; then fresh=$(mktemp -d); else fresh=build/release; fi
play_out=$(mktemp)
if GAME_BUILD_DIR="$fresh" ./play.sh --headless --level 1 --frames 60 2>&1 | tee "$play_out" &&
  tail -n 1 "$play_out" | grep -q '"level":1,"map":"[^"]' && ! grep -q '^error:' "$play_out"; then
  summary+=("first ./play.sh: Level1 loaded")
else
  status=1
  summary+=("first ./play.sh: FAILED, no Level1: $(grep '^error:' "$play_out" | head -n 1)")
fi
rm -f "$play_out"
[ "$fresh" = build/release ] || rm -rf "$fresh"
# The game's modules include each other in one direction only (the README says how they meet).
echo "== include circles =="
if circles=$(scripts/include-circles.sh); then
  summary+=("$circles")
else
  echo "$circles"
  status=1
  summary+=("include circles: FAILED, $(grep -c '^tsort: -:' <<<"$circles") in game/")
fi
for preset in release asan tsan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  log=$(mktemp)
  ctest --preset "$preset" -j "$jobs" --timeout 600 | tee "$log" || status=1
  summary+=("$preset: $(grep -E 'tests passed|tests failed' "$log" || echo 'no ctest summary')")
  rm -f "$log"
done
# The browser build played on a phone in headless Chromium (tests/web/phone_test.mjs); it
# says SKIPPED, with the reason, where Chromium cannot start. The libraries of the browser
# build are built once and cached under build/web-deps (GAME_WEB_DEPS names another folder).
echo "== web =="
web_log=$(mktemp)
web_status=0
{ JOBS=$jobs scripts/web-build.sh && node tests/web/phone_test.mjs build/web/app build/web-test; } 2>&1 |
  tee "$web_log" || web_status=${PIPESTATUS[0]}
case $web_status in
  0) summary+=("$(grep -E '^web: [0-9]+ passed' "$web_log" || echo 'web: no test summary')") ;;
  77) summary+=("$(grep -m 1 'SKIPPED' "$web_log")") ;;
  *) status=1; summary+=("web: $(grep -m 1 -E '^(FAILED|web-deps:.*failed)' "$web_log" || echo FAILED)") ;;
esac
rm -f "$web_log"
# The same page in WebKit (WebKitGTK through its WebDriver, on an Xvfb display); it says
# SKIPPED, with the reason, where WebKit cannot start.
if [ "$web_status" -eq 0 ] || [ "$web_status" -eq 77 ]; then
  webkit_log=$(mktemp)
  webkit_status=0
  xvfb-run -a node tests/web/webkit_test.mjs build/web/app 2>&1 | tee "$webkit_log" || webkit_status=${PIPESTATUS[0]}
  case $webkit_status in
    0) summary+=("$(grep -E '^webkit: [0-9]+ passed' "$webkit_log" || echo 'webkit: no test summary')") ;;
    77) summary+=("$(grep -m 1 'SKIPPED' "$webkit_log")") ;;
    *) status=1; summary+=("webkit: $(grep -m 1 '^FAILED' "$webkit_log" || echo FAILED)") ;;
  esac
  rm -f "$webkit_log"
fi

echo "== fuzz (bounded) =="
scripts/fuzz.sh || { status=1; summary+=("fuzz: FAILED"); }

echo "== summary =="
printf '%s\n' "${summary[@]}"
exit $status
