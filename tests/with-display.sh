#!/bin/sh
# Runs a command on a fresh virtual X display, optionally with a window manager whose
# bottom panel margin makes the work area smaller than the display.
#   with-display.sh [--size WxH] [--dpi N] [--wm] [--panel PIXELS] -- command [args...]
# DISPLAY is set for the command; the display and the window manager end with it. The
# display is started by support/display.py, as every other display of the tests.
exec /usr/bin/python3 -B "$(dirname "$0")/support/display.py" "$@"
