#!/usr/bin/env bash
# The Debian package on a clean Debian 12: builds it with CPack, installs it with apt-get
# into a fresh bookworm minbase root (debootstrap), starts the desktop entry's Exec in its
# Path on a virtual display and checks that the splash window maps and the main menu follows,
# with no message box; textbook3d-check must pass in the same folder.
#   debian-install.sh BUILD-DIR CACHE-DIR
# CACHE-DIR keeps the pristine root and the downloaded packages between runs; each run works
# on a throw-away overlay of it, in a mount namespace of its own, so nothing is left mounted.
# The last run's logs and a screenshot of the main menu stay in CACHE-DIR/last-run.
# Exits 77 (skipped) when no root can be made here: not root, no debootstrap, no mirror.
set -euo pipefail

stage=${TEXTBOOK_DEPLOY_STAGE:-outer}
here=$(cd "$(dirname "$0")" && pwd)
script="$here/$(basename "$0")"
suite=bookworm
mirror=${TEXTBOOK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${TEXTBOOK_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
splash_title='^Электронный учебник$'
menu_title='^Электронный учебник по дисциплине'

# Seconds since the test started, across the stages below (each is a process of its own).
export TEXTBOOK_DEPLOY_T0=${TEXTBOOK_DEPLOY_T0:-$(date +%s)}
log() { printf '[%4ss] %s\n' "$(($(date +%s) - TEXTBOOK_DEPLOY_T0))" "$*"; }
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

# Runs a command in the root with a clean environment, as a fresh login would have it.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive ${http_proxy:+http_proxy=$http_proxy} "$@"
}

outer() {
    build=$(cd "$1" && pwd)
    mkdir -p "$2"
    cache=$(cd "$2" && pwd)

    [ "$(id -u)" -eq 0 ] || skip "needs root for debootstrap, chroot and mounts"
    command -v debootstrap >/dev/null || skip "debootstrap is not installed (apt-get install debootstrap)"
    for tool in unshare chroot cpack Xvfb xdotool; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    unshare --mount --propagation private true 2>/dev/null ||
        skip "cannot make a mount namespace here (unshare --mount failed)"
    local host
    host=$(sed -E 's#^[a-z]+://([^/:]+).*#\1#' <<<"$mirror")
    timeout 20 bash -c "exec 3<>/dev/tcp/$host/80" 2>/dev/null ||
        skip "the Debian mirror $host cannot be reached"

    # What a run killed from outside left behind.
    rm -rf "$cache"/run.*
    export TEXTBOOK_DEPLOY_WORK
    TEXTBOOK_DEPLOY_WORK=$(mktemp -d "$cache/run.XXXXXX")
    trap 'rm -rf "$TEXTBOOK_DEPLOY_WORK"' EXIT
    work=$TEXTBOOK_DEPLOY_WORK
    rm -rf "$cache/last-run"
    mkdir -p "$cache/last-run"

    log "building the package"
    cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$cache/last-run/cpack.log" 2>&1 ||
        { cat "$cache/last-run/cpack.log"; fail "cpack -G DEB failed"; }
    local debs=("$work"/pkg/textbook3d_*.deb)
    [ -f "${debs[0]}" ] || fail "cpack made no textbook3d_*.deb"
    echo "package: $(basename "${debs[0]}")"
    dpkg-deb -f "${debs[0]}" Depends

    if [ ! -f "$cache/root/.textbook3d-pristine" ]; then
        log "making a $suite minbase root with debootstrap (kept in $cache/root)"
        rm -rf "$cache/root" "$cache/root.new"
        debootstrap --variant=minbase "$suite" "$cache/root.new" "$mirror" \
            >"$cache/last-run/debootstrap.log" 2>&1 ||
            { tail -20 "$cache/last-run/debootstrap.log"; fail "debootstrap failed"; }
        touch "$cache/root.new/.textbook3d-pristine"
        mv "$cache/root.new" "$cache/root"
    else
        log "reusing the pristine root in $cache/root"
    fi
    mkdir -p "$cache/apt-archives/partial"

    TEXTBOOK_DEPLOY_STAGE=inside unshare --mount --propagation private -- \
        "$script" "$build" "$cache" "${debs[0]}"
    log "done"
}

inside() {
    build=$1 cache=$2 deb=$3
    work=$TEXTBOOK_DEPLOY_WORK
    root=$work/root
    mkdir -p "$work/upper" "$work/overlay-work" "$root"
    if ! mount -t overlay overlay \
        -o "lowerdir=$cache/root,upperdir=$work/upper,workdir=$work/overlay-work" "$root" 2>/dev/null; then
        log "no overlay file system here: copying the pristine root"
        cp -a --reflink=auto "$cache/root/." "$root/"
    fi
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
SOURCES
    # No services start inside the root, and the root is thrown away: dpkg need not sync.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/textbook3d-test"
    echo 'Acquire::Retries "3";' >"$root/etc/apt/apt.conf.d/80textbook3d-test"
    cp "$deb" "$root/tmp/"

    log "apt-get update"
    in_root apt-get update -q >"$cache/last-run/apt-update.log" 2>&1 ||
        { tail -20 "$cache/last-run/apt-update.log"; fail "apt-get update failed in the root"; }
    log "apt-get install ./$(basename "$deb") (no recommended packages)"
    in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$cache/last-run/apt-install.log" 2>&1 ||
        { tail -30 "$cache/last-run/apt-install.log"; fail "apt-get install of the package failed"; }
    grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$cache/last-run/apt-install.log" || true
    in_root apt-get autoclean -q >/dev/null 2>&1 || true

    local entry="$root/usr/share/applications/textbook3d.desktop"
    [ -f "$entry" ] || fail "the package installed no /usr/share/applications/textbook3d.desktop"
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n1)
    path=$(sed -n 's/^Path=//p' "$entry" | head -n1)
    # Field codes stand for files handed over by the desktop; a menu launch has none.
    exec_line=$(sed -E 's/ ?%[fFuUdDnNickvm]//g' <<<"$exec_line")
    echo "desktop entry: Exec=$exec_line Path=$path"
    if [ -z "$exec_line" ] || [ -z "$path" ]; then
        fail "the desktop entry lacks Exec= or Path="
    fi
    [ -d "$root$path" ] || fail "the desktop entry's Path $path is not a folder in the installed system"

    # As a student would run it: the installed content must be readable without root's rights.
    log "textbook3d-check in $path, as an ordinary user"
    in_root useradd --create-home student
    # shellcheck disable=SC2016
    chroot --userspec=student:student "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
        HOME=/home/student LANG=C.UTF-8 sh -c 'cd "$1" && exec textbook3d-check' sh "$path" \
        >"$cache/last-run/check.log" 2>"$cache/last-run/check.err" ||
        { cat "$cache/last-run/check.log"; fail "textbook3d-check finds fault with the installed content"; }
    tail -n1 "$cache/last-run/check.log"

    mkdir -p /tmp/.X11-unix
    TEXTBOOK_DEPLOY_STAGE=display TEXTBOOK_DEPLOY_ROOT=$root TEXTBOOK_DEPLOY_EXEC=$exec_line \
        TEXTBOOK_DEPLOY_PATH=$path TEXTBOOK_DEPLOY_CACHE=$cache \
        "$here/../with-display.sh" --wm --panel 40 --size 1024x768 -- "$script"
}

# On the virtual display: start the entry's command the way a desktop's menu does, in its
# folder, and watch its windows from outside.
display() {
    root=$TEXTBOOK_DEPLOY_ROOT
    cache=$TEXTBOOK_DEPLOY_CACHE
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

    log "starting '$TEXTBOOK_DEPLOY_EXEC' in $TEXTBOOK_DEPLOY_PATH on $DISPLAY"
    # Its own session, so the program and its browser processes end together.
    # shellcheck disable=SC2016
    setsid chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" sh -c 'cd "$1" && exec $2' sh "$TEXTBOOK_DEPLOY_PATH" "$TEXTBOOK_DEPLOY_EXEC" \
        >"$cache/last-run/textbook3d.log" 2>&1 &
    app=$!
    trap 'kill -TERM -- -$app 2>/dev/null; sleep 1; kill -KILL -- -$app 2>/dev/null; wait' EXIT

    visible() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n1; }
    local splash="" menu="" started=$SECONDS
    while [ $((SECONDS - started)) -lt 120 ]; do
        kill -0 "$app" 2>/dev/null || {
            tail -20 "$cache/last-run/textbook3d.log"
            fail "the textbook ended before its main menu showed"
        }
        [ -z "$splash" ] && [ -n "$(visible "$splash_title")" ] &&
            splash=$((SECONDS - started)) && log "splash window mapped"
        if [ -n "$(visible "$menu_title")" ]; then
            menu=$((SECONDS - started))
            break
        fi
        sleep 0.1
    done
    [ -n "$splash" ] || fail "no splash window \"Электронный учебник\" was seen"
    [ -n "$menu" ] || fail "the main menu did not show within 120 s"
    log "main menu mapped ${menu}s after the start"

    # Then the splash hides itself, and nothing reports an error: the program's message boxes
    # bear its name, a start-up failure "Application Error".
    sleep 3
    kill -0 "$app" 2>/dev/null || fail "the textbook ended after showing its main menu"
    import -window root "$cache/last-run/main-menu.png" 2>/dev/null || true
    [ -n "$(visible "$menu_title")" ] || fail "the main menu disappeared"
    [ -z "$(visible "$splash_title")" ] || fail "the splash window stays up beside the main menu"
    local box
    for box in '^Textbook3d$' '^Application Error$'; do
        [ -z "$(visible "$box")" ] || fail "a message box \"${box//[\^\$]/}\" is up"
    done
    log "screenshot: $cache/last-run/main-menu.png"
}

case "$stage" in
    outer) outer "$@" ;;
    inside) inside "$@" ;;
    display) display ;;
esac
