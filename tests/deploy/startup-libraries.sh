#!/usr/bin/env bash
# The splash card goes on the screen before the web engine, the media layer and the search
# are loaded: the program and its core library load none of them, directly or through
# another library. The screens module, loaded after the card, does.
#   startup-libraries.sh PROGRAM CORE-LIBRARY SCREENS-MODULE
set -uo pipefail
heavy='^lib(Qt6(WebEngine|Multimedia|Quick|Qml|PrintSupport|WebChannel|Positioning|OpenGL)|gst|xapian|gumbo)'
failed=0
loaded() { ldd "$1" | awk '{print $1}'; }
for f in "$1" "$2"; do
    if out=$(loaded "$f" | grep -E "$heavy"); then
        echo "FAILED $(basename "$f") loads: $(tr '\n' ' ' <<<"$out")"
        failed=1
    else
        echo "ok     $(basename "$f") loads nothing of the web engine, the media layer or the search"
    fi
done
for lib in libQt6WebEngineWidgets libQt6Multimedia. libxapian; do
    if loaded "$3" | grep -qF "$lib"; then
        echo "ok     $(basename "$3") loads $lib"
    else
        echo "FAILED $(basename "$3") does not load $lib: the check above would prove nothing"
        failed=1
    fi
done
if ldd "$1" | grep -q "not found"; then
    echo "FAILED $(basename "$1"): $(ldd "$1" | grep "not found")"
    failed=1
fi
exit $failed
