#!/usr/bin/env bash
# Builds the Debian package of the textbook (Release) and prints its path,
# BUILD-DIR/textbook3d_<version>-1_<arch>.deb, to be installed with `apt-get install ./<file>`.
#   tools/make-deb.sh [BUILD-DIR]        (default: build)
# The package names its maintainer: TEXTBOOK_PACKAGE_MAINTAINER="Name <address>", or Debian's
# DEBFULLNAME and DEBEMAIL, or else git's user.name and user.email of this checkout.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
# dpkg-shlibdeps works out the package's dependencies on the libraries the programs link.
if ! command -v dpkg-shlibdeps >/dev/null; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev
fi
if [ -z "${TEXTBOOK_PACKAGE_MAINTAINER:-}" ] && [ -z "${DEBEMAIL:-}" ]; then
    name=$(git -C "$top" config user.name 2>/dev/null || true)
    mail=$(git -C "$top" config user.email 2>/dev/null || true)
    if [ -z "$mail" ]; then
        echo "make-deb.sh: укажите сопровождающего пакета с настоящим адресом почты, например:" >&2
        echo "  TEXTBOOK_PACKAGE_MAINTAINER='Иван Петров <petrov@example.ru>' tools/make-deb.sh" >&2
        exit 2
    fi
    export TEXTBOOK_PACKAGE_MAINTAINER="${name:-textbook3d} <$mail>"
fi
build=$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
cd "$build"
cpack -G DEB >/dev/null
ls -t "$build"/textbook3d_*.deb | head -n1
