#!/usr/bin/env bash
# Sets up what is missing, builds the release and sanitizer presets once each, and runs every
# test through ctest in both. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh

jobs=$(nproc)
status=0
for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --timeout 600 || status=1
done
if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz (bounded) =="
  scripts/fuzz.sh || status=1
fi
exit $status
