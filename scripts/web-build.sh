#!/usr/bin/env bash
# Builds the browser version of the game into build/web/app (game.html with game.js,
# game.wasm and game.data, the packed assets). The libraries come from scripts/web-deps.sh
# (built once, then cached; GAME_WEB_DEPS names another cache folder than build/web-deps); the
# assets from a native build, since their generator runs here. JOBS sets the parallel jobs
# (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-4}
deps=${GAME_WEB_DEPS:-$PWD/build/web-deps}
GAME_WEB_DEPS=$deps JOBS=$jobs scripts/web-deps.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target game_assets
# A build that found its libraries in another folder keeps their paths in its cache: start it
# afresh then.
fresh=()
cache=build/web/CMakeCache.txt
if [ -e "$cache" ] && ! grep -qx "CMAKE_FIND_ROOT_PATH:[A-Z]*=$deps/current" "$cache"; then fresh=(--fresh); fi
cmake --preset web "${fresh[@]}" -DCMAKE_FIND_ROOT_PATH="$deps/current" >/dev/null
cmake --build --preset web -j "$jobs"
