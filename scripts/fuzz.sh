#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang with address and undefined-behaviour
# sanitizers) and runs every target under build/fuzz/fuzz/ for a bounded time, starting from
# a copy of its seeds (fuzz/<area>/seeds/). Fails on any crash, leak, undefined behaviour or
# time-out, and on a target built without the undefined-behaviour checks.
#
# The preset leaves out the "function" check of the undefined group: clang 14 fails to compile
# some of our inline functions with it ("Cannot represent a difference across sections"). Every
# other check stops the run at its first report, so libFuzzer keeps the input that caused it.
#
#   FUZZ_SECONDS=N   run each target N seconds (default: 60 for fuzz_tmx, 15 for the others)
#
# Findings land in build/fuzz/artifacts/<target>/; rerun one with `<target> <file>`.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset fuzz >/dev/null
# Only the fuzz targets and what they link, not the whole tree once more.
mapfile -t targets < <(cmake --build --preset fuzz --target help | grep -oE '^fuzz_[A-Za-z0-9_]+' | sort -u)
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

status=0
count=0
while IFS= read -r target; do
  name=$(basename "$target")
  # An undefined-behaviour check that fires calls one of these; a target without any calls to
  # them was built without the checks.
  if ! grep -m1 -q 'call.*<__ubsan_handle_.*_abort>' < <(objdump -d --no-show-raw-insn "$target"); then
    echo "fuzz: $name was built without the undefined-behaviour sanitizer" >&2
    status=1
    continue
  fi
  area=$(basename "$(dirname "$target")")
  default=15
  [ "$name" = fuzz_tmx ] && default=60
  seconds=${FUZZ_SECONDS:-$default}
  corpus=$(mktemp -d)
  artifacts="build/fuzz/artifacts/$name"
  mkdir -p "$artifacts"
  [ -d "fuzz/$area/seeds" ] && cp -r "fuzz/$area/seeds/." "$corpus/"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1)
  [ -f "fuzz/$area/$name.dict" ] && args+=(-dict="fuzz/$area/$name.dict")
  log="$artifacts/last-run.log"
  echo "fuzz: $name for ${seconds}s"
  if "$target" "${args[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $name /" || true
  else
    echo "fuzz: $name FAILED (log: $log)" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
  rm -rf "$corpus"
  count=$((count + 1))
done < <(find build/fuzz/fuzz -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort)

if [ "$count" -eq 0 ]; then
  echo "fuzz: no fuzz targets were built" >&2
  exit 1
fi
exit $status
