#!/usr/bin/env bash
# scripts/bootstrap.sh on a system without Debian's apt: one line that says so and names the
# packages to install by hand, and a failing status.
set -u
bootstrap=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in bash env grep id; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
out=$(PATH=$bin bash "$bootstrap" 2>&1)
status=$?
lines=$(printf '%s\n' "$out" | wc -l)
if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || ! grep -qF "Debian's apt" <<<"$out" ||
  ! grep -qF "libsdl2-dev" <<<"$out"; then
  echo "FAIL: status $status, $lines lines: $out"
  exit 1
fi
echo "bootstrap without apt: one line, status $status"
