#!/usr/bin/env bash
# textbook3d-check keeps its own list of the content files; it must be the set of content
# literals ("\1\lab5.htm", "\Video\2 .avi", ...) that the textbook's screens open.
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
    echo "FAILED: update checker/ContentFiles.h to the files the screens open" >&2
    exit 1
fi
