#!/usr/bin/env bash
# Builds the Debian package of the textbook (Release) and prints its path,
# BUILD-DIR/textbook3d_<version>-1_<arch>.deb, to be installed with `apt-get install ./<file>`.
#   tools/make-deb.sh [BUILD-DIR]        (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
# dpkg-shlibdeps works out the package's dependencies on the libraries the programs link.
if ! command -v dpkg-shlibdeps >/dev/null; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev
fi
build=$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
cd "$build"
cpack -G DEB >/dev/null
ls -t "$build"/textbook3d_*.deb | head -n1
