#!/usr/bin/env bash
# Installs what is missing, builds the textbook and runs every test: unit tests, GUI tests
# on virtual displays and the end-to-end tests of the built program.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install-deps.sh" --test
jobs=$(nproc)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" -j "$jobs"
cd "$top/build"
ctest --output-on-failure -j "$jobs" --timeout 600
