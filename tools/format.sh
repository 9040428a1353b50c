#!/usr/bin/env bash
# Formats every C++ file of ours in place with clang-format and the .clang-format at the top
# of the tree. Run it after a merge, before tools/check-format.sh (which test.sh runs) would
# fail on the merged code. Hand-laid tables keep their layout between
# `// clang-format off` and `// clang-format on`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
format=$(command -v clang-format || command -v clang-format-14) || {
    echo "format: clang-format is missing (Debian: clang-format)" >&2
    exit 1
}
cd "$top"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$format" -i --style=file
