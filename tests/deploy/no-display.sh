#!/usr/bin/env bash
# Started where there is no display, the textbook says so in one Russian line and ends with
# code 1: no toolkit abort, no core dump. Both without DISPLAY and with one nobody serves.
#   no-display.sh PROGRAM
set -uo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
# A display number no X server here has: the first without a socket.
n=4711
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
check() { # name, wanted words, env arguments...
    local name=$1 words=$2
    shift 2
    (cd "$tmp" && ulimit -c unlimited && exec env "$@" "$program") >"$tmp/out" 2>"$tmp/err"
    local code=$?
    local lines
    lines=$(wc -l <"$tmp/err")
    if [ "$code" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q "^textbook3d: .*$words" "$tmp/err" &&
        [ ! -s "$tmp/out" ] && [ -z "$(find "$tmp" -name 'core*')" ]; then
        echo "ok     $name: $(cat "$tmp/err")"
    else
        echo "FAILED $name: exit $code, stderr:"
        cat "$tmp/err"
        failed=1
    fi
}
check "no DISPLAY" "не задан дисплей" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "DISPLAY nobody serves" "не удалось подключиться к дисплею :$n" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$n"
check "xcb asked for, DISPLAY nobody serves" "не удалось подключиться к дисплею :$n" \
    DISPLAY=":$n" QT_QPA_PLATFORM=xcb
exit $failed
