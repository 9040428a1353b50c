#!/usr/bin/env bash
# Builds the Debian packages of the textbook from the commit checked out, and prints the path
# of the program's package, to be installed with `sudo apt-get install ./<file>`:
#   tools/make-deb.sh [--source] [BUILD-DIR]        (default: build)
# BUILD-DIR/deb/ then holds the source package (textbook3d_<version>.dsc and .tar.xz), the
# program's package textbook3d_<version>_<arch>.deb, its debug symbols (-dbgsym) and the
# .changes and .buildinfo. The version rises with every commit (cmake/Version.cmake).
# The package names its maintainer: TEXTBOOK_PACKAGE_MAINTAINER="Name <address>", or Debian's
# DEBFULLNAME and DEBEMAIL, or else git's user.name and user.email of this checkout.
# Whatever the build needs that the system lacks is installed first (apt-get, through sudo
# when not root). TEXTBOOK_BUILD_JOBS caps the compiler jobs (default: every processor).
# Run in an unpacked source package (no git), it builds that. With --source it makes only the
# source package and prints the path of its .dsc (to be built elsewhere: dpkg-source -x, then
# dpkg-buildpackage -b).
set -euo pipefail
source_only=false
if [ "${1:-}" = --source ]; then
    source_only=true
    shift
fi
top=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "make-deb.sh: $*" >&2; }

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
apt_install() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@" >&2
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# What builds any Debian package: dpkg-buildpackage (dpkg-dev), dh (debhelper), which types
# the files it strips with file(1); git tells the commit.
tools=()
for p in dpkg-dev debhelper file git cmake; do
    installed "$p" || tools+=("$p")
done
# npm fetches the page players into the source package; one that came with a Node.js of its
# own does as well as Debian's.
command -v npm >/dev/null || tools+=(npm)
if [ ${#tools[@]} -gt 0 ]; then
    say "installing ${tools[*]}"
    "${sudo[@]}" apt-get update -q >&2
    apt_install "${tools[@]}"
fi

if [ -z "${TEXTBOOK_PACKAGE_MAINTAINER:-}" ]; then
    if [ -n "${DEBEMAIL:-}" ]; then
        case $DEBEMAIL in
            *'<'*) TEXTBOOK_PACKAGE_MAINTAINER=$DEBEMAIL ;;
            *) TEXTBOOK_PACKAGE_MAINTAINER="${DEBFULLNAME:-textbook3d} <$DEBEMAIL>" ;;
        esac
    else
        name=$(git -C "$top" config user.name 2>/dev/null || true)
        mail=$(git -C "$top" config user.email 2>/dev/null || true)
        if [ -z "$mail" ]; then
            echo "make-deb.sh: укажите сопровождающего пакета с настоящим адресом почты, например:" >&2
            echo "  TEXTBOOK_PACKAGE_MAINTAINER='Иван Петров <petrov@example.ru>' tools/make-deb.sh" >&2
            exit 2
        fi
        TEXTBOOK_PACKAGE_MAINTAINER="${name:-textbook3d} <$mail>"
    fi
fi
case $TEXTBOOK_PACKAGE_MAINTAINER in
    *' <'*@*'>') ;;
    *) say "the maintainer must read \"Name <address>\", not \"$TEXTBOOK_PACKAGE_MAINTAINER\""; exit 2 ;;
esac

build=$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)
out=$build/deb
version=$(cmake -P "$top/cmake/Version.cmake")
src=$out/textbook3d-$version
rm -rf "$out"
mkdir -p "$src"

# The source package: the commit's files (uncommitted changes are not in it), the version
# for a build without git, and the changelog whose one entry gives the package its version,
# its maintainer and, as SOURCE_DATE_EPOCH, the commit's time for every file's date.
if [ -e "$top/.git" ]; then
    if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
        say "warning: uncommitted changes are not built; the package is the commit $(git -C "$top" rev-parse --short=7 HEAD)"
    fi
    git -C "$top" archive --format=tar HEAD | tar -x -C "$src"
    echo "$version" >"$src/VERSION"
    epoch=$(git -C "$top" log -1 --format=%ct)
    commit=$(git -C "$top" log -1 --format=%H)
    {
        echo "textbook3d ($version) unstable; urgency=medium"
        echo
        echo "  * The electronic textbook \"3D Графика и анимация\" for Debian 12, built"
        echo "    from the commit $commit."
        echo
        echo " -- $TEXTBOOK_PACKAGE_MAINTAINER  $(LC_ALL=C date -u -R -d "@$epoch")"
    } >"$src/debian/changelog"
    sed -i "s|^Maintainer: .*|Maintainer: $TEXTBOOK_PACKAGE_MAINTAINER|" "$src/debian/control"
    # The page players, by their lock file: the source package carries them, so that its
    # build needs no network.
    npm ci --prefix "$src/thirdparty/web-parts" --ignore-scripts --no-audit --no-fund \
        --loglevel=error >&2 || {
        say "npm ci failed for the page players (its own message is above)"
        exit 1
    }
elif [ -f "$top/debian/changelog" ]; then
    cp -a "$top/." "$src/"
else
    say "$top is neither a git checkout nor an unpacked source package"
    exit 2
fi

cd "$src"
if $source_only; then
    # Only the clean rule runs, which needs dh alone.
    dpkg-buildpackage -us -uc -S -d >&2 || {
        say "dpkg-buildpackage -S failed (its own message is above)"
        exit 1
    }
    ls "$out"/textbook3d_"$version".dsc
    exit 0
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    say "installing the build dependencies"
    "${sudo[@]}" apt-get update -q >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends "$src" >&2
fi
# The source package and the binary ones; nothing signed (the lab's packages stay local).
# Every message goes to stderr, so that the last line on stdout is the package's path.
dpkg-buildpackage -us -uc -J"${TEXTBOOK_BUILD_JOBS:-$(nproc)}" >&2 || {
    say "dpkg-buildpackage failed (its own message is above)"
    exit 1
}
deb=$(ls "$out"/textbook3d_"$version"_*.deb)
echo "$deb"
