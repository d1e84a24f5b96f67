#!/usr/bin/env bash
# Sets up what is missing, builds the optimised game and starts it. GAME_BUILD_DIR names another
# build folder than build/release (the tests use it to play from an empty one).
#
# ./play.sh --web [PORT] builds the browser version instead and serves it on this machine
# (http://localhost:PORT/, 8080 by default) until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh
if [ "${1:-}" = --web ]; then
  scripts/web-build.sh
  exec node scripts/web-serve.mjs build/web/app "${2:-8080}"
fi
build=${GAME_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target game
exec "$build/app/game" "$@"
