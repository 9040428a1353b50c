#!/usr/bin/env bash
# Fails when a C++ file of ours is not as clang-format (.clang-format at the top) lays it
# out, and names the places. tools/format.sh puts them right.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
format=$(command -v clang-format || command -v clang-format-14) || {
    echo "check-format: clang-format is missing (Debian: clang-format)" >&2
    exit 1
}
cd "$top"
if ! git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$format" --dry-run -Werror --style=file; then
    echo "check-format: the files above are not formatted; run tools/format.sh" >&2
    exit 1
fi
echo "check-format: all formatted"
