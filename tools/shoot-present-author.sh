#!/usr/bin/env bash
# Screenshots of the presentations and about-author screens opened from the main menu, as a
# user would: run inside a display with a window manager, e.g.
#   tests/with-display.sh --wm --panel 40 --size 1024x768 -- tools/shoot-present-author.sh BUILD OUT
# BUILD is a build directory with target textbook3d, OUT the folder for the PNG files.
# The program runs from the sample content root.
set -eu
build=$(realpath "$1")
out=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"

# WebEngine refuses to start its sandbox as root.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$here/../content"
"$build/shell/textbook3d" >"$out/program.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

# Top-left corner of a window's client area, in desktop coordinates.
origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             END {print x, y}'
}
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1
}
wait_for_window() {
    for _ in $(seq 120); do
        w=$(visible_window "$1")
        if [ -n "$w" ]; then echo "$w"; return; fi
        sleep 0.25
    done
    echo "no window named $1" >&2
    exit 1
}
shot() {
    sleep 0.7
    import -window root "$out/$1"
    echo "$out/$1"
}

# The menu and the author page are enlarged on displays larger than 1024 x 768, by the
# width's percentage capped by the height's (to the nearest; close enough for pictures).
width=$(xwininfo -root | awk '/Width/ {print $2}')
height=$(xwininfo -root | awk '/Height/ {print $2}')
scale=100
if [ "$width" -gt 1024 ] && [ "$height" -gt 768 ]; then
    scale=$((100 + ((width - 1024) * 100 + 512) / 1024))
    by_height=$((100 + ((height - 768) * 100 + 384) / 768))
    [ "$by_height" -lt "$scale" ] && scale=$by_height
fi
at() { echo $(($1 * scale / 100)); }

# The splash screen carries the same title; the menu is the one that fills the work area.
menu=
for _ in $(seq 120); do
    for w in $(xdotool search --onlyvisible --name '^Электронный учебник' 2>/dev/null); do
        [ "$(xwininfo -id "$w" | awk '/Width/ {print $2}')" -gt 900 ] && menu=$w
    done
    [ -n "$menu" ] && break
    sleep 0.25
done
[ -n "$menu" ] || { echo "no main menu" >&2; exit 1; }
read -r mx my < <(origin "$menu")
bar=22   # the menu bar above the client area
shot menu.png

# "Презентации" in the left column.
xdotool mousemove $((mx + $(at 160))) $((my + bar + $(at 332))) click 1
present=$(wait_for_window '^Презентации$')
shot present.png
xwininfo -id "$present" | grep -E 'Absolute|Width|Height' >"$out/present-geometry.txt"
xprop -id "$present" _NET_FRAME_EXTENTS >>"$out/present-geometry.txt"

# Made smaller than its controls, it scrolls.
xdotool windowsize "$present" 600 400
shot present-small.png
xdotool windowsize "$present" 1022 705

# "Закрыть".
read -r px py < <(origin "$present")
xdotool mousemove $((px + 650)) $((py + 462)) click 1
sleep 0.5

# "Об Авторе" is the first item of the menu bar.
xdotool mousemove $((mx + 30)) $((my + bar / 2)) click 1
author=$(wait_for_window '^Об Авторе$')
read -r ax ay < <(origin "$author")
xdotool mousemove $((ax + $(at 100))) $((ay + $(at 400)))
shot author.png
# The exit caption turns blue under the pointer.
xdotool mousemove $((ax + $(at 598))) $((ay + $(at 407)))
shot author-armed.png
