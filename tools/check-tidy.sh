#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy at the top of the tree, over our own sources
# as a build compiles them, and fails on any finding. The build must have been made first:
# clang-tidy reads its compile_commands.json, and the sources include what moc wrote there.
#   tools/check-tidy.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: $build/compile_commands.json is missing: configure and build first" >&2
    exit 1
fi
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14) || {
    echo "check-tidy: run-clang-tidy is missing (Debian: clang-tidy)" >&2
    exit 1
}
tidy=$(command -v clang-tidy || command -v clang-tidy-14)

# Our folders only: what moc and rcc write into the build tree is not ours to check.
escaped=$(printf '%s' "$top" | sed 's/[][\.*^$+?(){}|]/\\&/g')
files="^$escaped/(core|files|media|search|web|player|screens|shell|checker|tests|benchmarks)/"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$runner" -quiet -p "$build" -clang-tidy-binary "$tidy" -j "$(nproc)" "$files" >"$log" 2>&1 || status=$?
# Only the findings and the lines they quote, without the colours and the counts of what
# was found and left out in the system headers.
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(\S*clang-tidy(-[0-9]+)? |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Enabled checks:)' || true
if [ "$status" -ne 0 ]; then
    echo "check-tidy: clang-tidy has findings (above); fix them, or suppress one with" >&2
    echo "  // NOLINTNEXTLINE(check-name) and a comment that says why" >&2
    exit 1
fi
echo "check-tidy: no findings"
