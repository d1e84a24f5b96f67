#!/usr/bin/env bash
# Sets up what is missing, builds the optimised game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game
exec build/release/app/game "$@"
