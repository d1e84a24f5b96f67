#!/usr/bin/env bash
# Sets up what is missing, builds the release and sanitizer presets once each, runs every test
# through ctest in both, runs the fuzz targets for a bounded time, and ends with ctest's
# summary lines. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh

jobs=$(nproc)
status=0
summary=()
for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  log=$(mktemp)
  ctest --preset "$preset" -j "$jobs" --timeout 600 | tee "$log" || status=1
  summary+=("$preset: $(grep -E 'tests passed|tests failed' "$log" || echo 'no ctest summary')")
  rm -f "$log"
done
echo "== fuzz (bounded) =="
scripts/fuzz.sh || { status=1; summary+=("fuzz: FAILED"); }

echo "== summary =="
printf '%s\n' "${summary[@]}"
exit $status
