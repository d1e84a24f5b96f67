#!/usr/bin/env bash
# Sets up what is missing, builds the optimised game and starts it. GAME_BUILD_DIR names another
# build folder than build/release (the tests use it to play from an empty one).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh
build=${GAME_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target game
exec "$build/app/game" "$@"
