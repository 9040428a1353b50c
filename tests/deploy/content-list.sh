#!/usr/bin/env bash
# textbook3d-check lists the content files of files/ContentFiles.h; it must be the set of
# content literals ("\1\lab5.htm", "\Video\2 .avi", ...) that the textbook's screens open.
# A screen's literal missing from the list already stops the build; this catches the other
# way, a listed file that no screen opens, as the checker itself sees it.
#   content-list.sh SOURCE-DIR CHECKER
set -euo pipefail
src=$1
checker=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

grep -ohE '"\\\\(1|Video|Present)\\\\[^"]+"' "$src"/screens/*.cpp "$src"/screens/*.h \
    "$src"/shell/*.cpp "$src"/shell/*.h |
    sed -e 's/^"//' -e 's/"$//' -e 's/\\\\/\//g' -e 's/^\///' | sort -u >"$tmp/screens"
"$checker" --list | sort >"$tmp/checker"

if diff -u --label "opened by the screens" --label "listed by textbook3d-check" \
    "$tmp/screens" "$tmp/checker"; then
    echo "the screens and textbook3d-check agree on $(wc -l <"$tmp/checker") content files"
else
    echo "FAILED: files/ContentFiles.h lists a file that no screen opens" >&2
    exit 1
fi
