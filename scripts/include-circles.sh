#!/usr/bin/env bash
# Fails when the modules of a folder (default game/) include each other in a circle. A module is
# a .hpp/.cpp pair; it depends on every module of the folder that one of its files names in an
# #include "..." line. Prints each circle found, one module a line.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-game}
edges=$(
  find "$folder" -name '*.hpp' -o -name '*.cpp' | sort | while read -r file; do
    module=${file%.*}
    echo "$module $module"  # every module, also one that includes nothing
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while read -r included; do
      target=${included%.*}
      if [[ $target == "$folder"/* && $target != "$module" ]]; then echo "$module $target"; fi
    done
  done
)
if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null) || [ -n "$loops" ]; then
  echo "include circles in $folder/ (tsort lists each circle's modules):"
  echo "$loops"
  exit 1
fi
echo "no include circle in $folder/"
