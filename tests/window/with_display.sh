#!/bin/sh
# Runs a test program of the window (its arguments) on a display of its own: a virtual X server
# that picks a free display number itself, so that tests running side by side never share one.
# Listing the tests needs no display; without Xvfb the program runs as it is and its tests say
# why they skip.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
# A test of the window never opens one on the desktop it was started from.
unset WAYLAND_DISPLAY
command -v Xvfb >/dev/null 2>&1 || exec env -u DISPLAY "$@"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
tries=0
until [ -s "$folder/display" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 $server 2>/dev/null; then
    echo "with_display.sh: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    kill $server 2>/dev/null
    exec env -u DISPLAY "$@"
  fi
  sleep 0.05
done
# The display's own libraries (X, D-Bus) leave allocations behind at exit that a sanitizer build
# would report as leaks; ours are checked by every other test program.
DISPLAY=:$(cat "$folder/display") ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@"
status=$?
kill $server
wait $server 2>/dev/null
exit $status
