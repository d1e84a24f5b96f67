# Sourced by the tests of the game program; sets fail=1 on a mismatch.
fail=0
check() {  # check NAME EXPECTED_STATUS EXPECTED_TEXT -- COMMAND...
  local name=$1 want=$2 text=$3
  shift 4
  local out status
  out=$("$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: status $status (want $want), output: $out"
    fail=1
  fi
  # Whatever a file held, nothing but text reaches the terminal.
  if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' <<<"$out"; then
    echo "FAIL $name: control bytes in the output: $(od -c <<<"$out" | head -5)"
    fail=1
  fi
}
replay_frames() {  # replay_frames SCRIPT: the frame of the script's last line and ten seconds more
  awk '$1 ~ /^[0-9]+$/ { last = $1 } END { print last + 600 }' "$1"
}
