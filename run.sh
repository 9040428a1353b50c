#!/usr/bin/env bash
# Installs what is missing, builds the textbook and starts it on the bundled sample content.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The program, its screens module and the content checker (build/checker/textbook3d-check).
cmake --build "$top/build" --target textbook3d textbook3d-check
# The textbook reads its content from the current directory.
cd "$top/content"
exec "$top/build/shell/textbook3d"
