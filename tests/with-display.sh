#!/usr/bin/env bash
# Runs a command on a fresh virtual X display, optionally with a window manager whose
# bottom panel margin makes the work area smaller than the display.
#   with-display.sh [--size WxH] [--dpi N] [--wm] [--panel PIXELS] -- command [args...]
# DISPLAY is set for the command; the display and the window manager end with it.
set -u
size=1024x768
dpi=96
wm=0
panel=0
while [ $# -gt 0 ]; do
    case "$1" in
        --size) size=$2; shift 2 ;;
        --dpi) dpi=$2; shift 2 ;;
        --wm) wm=1; shift ;;
        --panel) panel=$2; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done

tmp=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

exec 3>"$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp -noreset \
    >"$tmp/xvfb.log" 2>&1 &
x_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$tmp/displayfd" ] && break
    sleep 0.05
done
num=$(head -n1 "$tmp/displayfd" 2>/dev/null)
if [ -z "$num" ]; then
    echo "with-display: Xvfb did not start" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$num"
export XAUTHORITY=/dev/null

if [ "$wm" = 1 ]; then
    sed "s/@PANEL@/$panel/" "$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml" >"$tmp/rc.xml"
    openbox --config-file "$tmp/rc.xml" >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    # Wait until the window manager owns the screen and has published the work area.
    for _ in $(seq 100); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' && break
        sleep 0.05
    done
fi

"$@"
