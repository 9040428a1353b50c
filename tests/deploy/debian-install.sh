#!/usr/bin/env bash
# The Debian package on a clean Debian 12. tools/make-deb.sh makes the source package; it is
# built twice in a fresh bookworm minbase root (debootstrap) with only its build dependencies,
# in two different folders at once, and the two builds must be byte for byte the same; lintian
# finds no error and no warning in what they make. The package is installed with apt-get into
# another fresh minimal root, over an older one (1.0.0-1, as the labs' PCs have it), which it
# must upgrade. As a student, in that root entered with a mount and a pid namespace of its own
# (so that the web engine's sandbox can make its own), the textbook shows its main menu, a lab
# and a clip, with the sandbox on. textbook3d-check,
# run as a student, must find every file in order and say that nothing opens the slide shows
# until a program is registered for them. Then the teachers' recipe of the README: the course
# in a folder of its own, mounted read-only, and a menu entry of the teacher's own starting
# the textbook there. Last, removing the package leaves only what the README says it leaves,
# and the package installs again.
#   debian-install.sh BUILD-DIR CACHE-DIR
# CACHE-DIR keeps the pristine root, the build dependencies installed over it (build-upper/,
# made again when debian/control changes) and the downloaded packages between runs; each run
# works on throw-away overlays of them, in a mount namespace of its own, so nothing is left
# mounted.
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
    for tool in unshare chroot dpkg-buildpackage dh setpriv Xvfb xdotool; do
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

    log "making the source package"
    # The package names a maintainer with a real address: the builder's, else a test's own.
    if [ -z "${TEXTBOOK_PACKAGE_MAINTAINER:-}" ] && [ -z "${DEBEMAIL:-}" ]; then
        local mail
        mail=$(git -C "$here" config user.email 2>/dev/null || true)
        export TEXTBOOK_PACKAGE_MAINTAINER
        if [ -n "$mail" ]; then
            TEXTBOOK_PACKAGE_MAINTAINER="$(git -C "$here" config user.name 2>/dev/null || echo textbook3d) <$mail>"
        else
            TEXTBOOK_PACKAGE_MAINTAINER="textbook3d deploy test <deploy-test@textbook3d.invalid>"
        fi
    fi
    "$here/../../tools/make-deb.sh" --source "$work/src" \
        >"$cache/last-run/make-deb.out" 2>"$cache/last-run/make-deb.log" ||
        { tail -40 "$cache/last-run/make-deb.log"; fail "tools/make-deb.sh --source failed"; }
    local dsc
    dsc=$(cat "$cache/last-run/make-deb.out")
    [ -f "$dsc" ] || fail "tools/make-deb.sh --source printed no .dsc: $dsc"
    echo "source package: $(basename "$dsc")"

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

    mkdir -p "$cache/apt-archives/partial"

    TEXTBOOK_DEPLOY_STAGE=build unshare --mount --propagation private -- \
        "$script" "$build" "$cache" "$dsc"
    local debs=("$work"/pkg/textbook3d_*.deb)
    [ -f "${debs[0]}" ] || fail "the builds made no textbook3d_*.deb"
    echo "package: $(basename "${debs[0]}") ($(du -k "${debs[0]}" | cut -f1) KiB)"
    dpkg-deb -f "${debs[0]}" Depends Recommends Maintainer
    # A package named twice (once by hand, once by dpkg-shlibdeps) is a slip; alternatives count.
    local twice
    twice=$(dpkg-deb -f "${debs[0]}" Depends | tr ',|' '\n' | sed -E 's/^ *([^ (]+).*/\1/' |
        sort | uniq -d)
    [ -z "$twice" ] || fail "Depends names a package more than once: $twice"
    local symbols=("$work"/pkg/textbook3d-dbgsym_*.deb)
    [ -f "${symbols[0]}" ] || fail "no textbook3d-dbgsym package"

    if command -v lintian >/dev/null; then
        log "lintian"
        # Info tags are advice; errors and warnings fail the test.
        lintian --display-info --tag-display-limit 0 "$dsc" "$work"/pkg/*.changes 2>&1 |
            grep -v '^running with root privileges' | tee "$cache/last-run/lintian.log" || true
        if grep -qE '^[EW]: ' "$cache/last-run/lintian.log"; then
            fail "lintian reports errors or warnings"
        fi
        echo "lintian: no errors, no warnings"
    else
        echo "lintian is not installed: not run (apt-get install lintian)"
    fi

    TEXTBOOK_DEPLOY_STAGE=inside unshare --mount --propagation private -- \
        "$script" "$build" "$cache" "${debs[0]}"
    log "done"
}

# Sets a root up at $1 as an overlay of the given lower folders (the first on top): the
# kernel's file systems, a tmpfs /tmp, the shared package downloads and Debian's mirrors.
prepare_root() {
    local at=$1 lowers=$2 upper=$3
    mkdir -p "$upper/data" "$upper/work" "$at"
    if ! mount -t overlay overlay \
        -o "lowerdir=$lowers,upperdir=$upper/data,workdir=$upper/work" "$at" 2>/dev/null; then
        log "no overlay file system here: copying the root"
        local l
        for l in $(tr ':' '\n' <<<"$lowers" | tac); do cp -a --reflink=auto "$l/." "$at/"; done
    fi
    mount -t proc proc "$at/proc"
    mount -t sysfs sysfs "$at/sys"
    mount --rbind /dev "$at/dev"
    mount -t tmpfs tmpfs "$at/tmp"
    mount --bind "$cache/apt-archives" "$at/var/cache/apt/archives"
    cp /etc/resolv.conf "$at/etc/resolv.conf"
    cat >"$at/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
SOURCES
    # No services start inside the root, and the root is thrown away: dpkg need not sync.
    printf '#!/bin/sh\nexit 101\n' >"$at/usr/sbin/policy-rc.d"
    chmod 755 "$at/usr/sbin/policy-rc.d"
    echo force-unsafe-io >"$at/etc/dpkg/dpkg.cfg.d/textbook3d-test"
    echo 'Acquire::Retries "3";' >"$at/etc/apt/apt.conf.d/80textbook3d-test"
}

# In a mount namespace of its own: the build root (the pristine root with the source
# package's build dependencies, kept in CACHE-DIR/build-upper), then the two builds.
build() {
    build=$1 cache=$2 dsc=$3
    work=$TEXTBOOK_DEPLOY_WORK
    local key
    key=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$(dirname "$dsc")"/textbook3d-*/debian/control | sha256sum | cut -c1-16)
    if [ "$(cat "$cache/build-upper/.textbook3d-build-deps" 2>/dev/null)" != "$key" ]; then
        log "installing the build dependencies over the pristine root (kept in $cache/build-upper)"
        rm -rf "$cache/build-upper" "$cache/build-upper.new"
        root=$work/build-deps
        prepare_root "$root" "$cache/root" "$cache/build-upper.new"
        cp "$dsc" "${dsc%.dsc}.tar.xz" "$root/tmp/"
        { in_root apt-get update -q &&
            in_root apt-get install -y -q --no-install-recommends build-essential &&
            in_root apt-get build-dep -y -q --no-install-recommends "/tmp/$(basename "$dsc")"; } \
            >"$cache/last-run/build-deps.log" 2>&1 ||
            { tail -30 "$cache/last-run/build-deps.log"; fail "the build dependencies did not install"; }
        grep -E '^[0-9]+ upgraded, [0-9]+ newly installed|^Need to get|^After this operation' \
            "$cache/last-run/build-deps.log" || true
        in_root apt-get clean -q >/dev/null 2>&1 || true
        umount -R "$root"
        echo "$key" >"$cache/build-upper.new/data/.textbook3d-build-deps"
        # The layer alone is kept; its work folder is overlayfs's own.
        mv "$cache/build-upper.new/data" "$cache/build-upper"
        rm -rf "$cache/build-upper.new"
    else
        log "reusing the build dependencies in $cache/build-upper"
    fi

    # Two builds at once, in folders of different names and depths: reproducible builds
    # do not depend on where they are made.
    log "dpkg-buildpackage -b, twice, in two folders of two clean roots"
    local started=$SECONDS n pids=()
    for n in a b; do
        root=$work/build-$n
        prepare_root "$root" "$cache/build-upper:$cache/root" "$work/build-upper-$n"
        local folder=/build/$n
        [ "$n" = b ] && folder=/srv/another/place/b
        mkdir -p "$root$folder"
        cp "$dsc" "${dsc%.dsc}.tar.xz" "$root$folder/"
        # shellcheck disable=SC2016
        in_root sh -c 'cd "$1" && dpkg-source -x "$2" src >/dev/null && cd src &&
                       dpkg-buildpackage -us -uc -b -J"$3"' sh "$folder" "$(basename "$dsc")" \
            "${TEXTBOOK_BUILD_JOBS:-6}" >"$cache/last-run/build-$n.log" 2>&1 &
        pids+=($!)
    done
    for n in 0 1; do
        wait "${pids[$n]}" || { tail -40 "$cache/last-run/build-$([ $n = 0 ] && echo a || echo b).log"
            fail "dpkg-buildpackage failed in the clean root"; }
    done
    log "built twice in $((SECONDS - started)) s"
    mkdir -p "$work/pkg"
    local f other
    for f in "$work/build-a/build/a/"*.deb; do
        other="$work/build-b/srv/another/place/b/$(basename "$f")"
        [ -f "$other" ] || fail "the second build made no $(basename "$f")"
        cmp -s "$f" "$other" || fail "$(basename "$f") differs between the two builds"
        echo "the same in both builds: $(basename "$f")"
        cp "$f" "$work/pkg/"
    done
    cp "$work/build-a/build/a/"*.changes "$work/build-a/build/a/"*.buildinfo "$work/pkg/"
    cp "$dsc" "${dsc%.dsc}.tar.xz" "$work/pkg/"
    for n in a b; do umount -R "$work/build-$n"; done
}

inside() {
    build=$1 cache=$2 deb=$3
    work=$TEXTBOOK_DEPLOY_WORK
    root=$work/root
    prepare_root "$root" "$cache/root" "$work/install-upper"
    cp "$deb" "$root/tmp/"
    # The older build the labs' PCs have: the same files under the old version, and one file
    # of its own, which the upgrade must take away.
    local old=$work/textbook3d_1.0.0-1_amd64.deb
    dpkg-deb -R "$deb" "$work/old-tree"
    sed -i 's/^Version: .*/Version: 1.0.0-1/' "$work/old-tree/DEBIAN/control"
    echo "1.0.0-1" >"$work/old-tree/usr/share/textbook3d/old-build-only"
    dpkg-deb --root-owner-group -b "$work/old-tree" "$old" >/dev/null
    cp "$old" "$root/tmp/"
    local version
    version=$(dpkg-deb -f "$deb" Version)

    log "apt-get update"
    in_root apt-get update -q >"$cache/last-run/apt-update.log" 2>&1 ||
        { tail -20 "$cache/last-run/apt-update.log"; fail "apt-get update failed in the root"; }
    # What the recommended office suite would bring, for the README; nothing is fetched.
    in_root apt-get install --assume-no -q libreoffice-impress 2>/dev/null |
        grep -E '^(Need to get|After this operation)' | sed 's/^/libreoffice-impress: /' || true
    log "apt-get install ./$(basename "$old") (the older build; no recommended packages)"
    local installed_at=$SECONDS
    in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$old")" \
        >"$cache/last-run/apt-install.log" 2>&1 ||
        { tail -30 "$cache/last-run/apt-install.log"; fail "apt-get install of the package failed"; }
    grep -E '^[0-9]+ upgraded, [0-9]+ newly installed|^Need to get|^After this operation' \
        "$cache/last-run/apt-install.log" || true
    log "installed in $((SECONDS - installed_at)) s"
    in_root apt-get autoclean -q >/dev/null 2>&1 || true

    # The README's update: the new build, copied to the PC, installed over the old one.
    log "apt-get install ./$(basename "$deb") over 1.0.0-1 (the update)"
    local upgraded_at=$SECONDS
    in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$cache/last-run/apt-upgrade.log" 2>&1 ||
        { tail -30 "$cache/last-run/apt-upgrade.log"; fail "apt-get install of the newer build failed"; }
    grep -q '^1 upgraded, 0 newly installed' "$cache/last-run/apt-upgrade.log" ||
        { cat "$cache/last-run/apt-upgrade.log"; fail "the newer build did not upgrade the older one"; }
    log "upgraded in $((SECONDS - upgraded_at)) s"
    # shellcheck disable=SC2016 # dpkg-query's own field, not the shell's
    [ "$(in_root dpkg-query -W -f='${Version}' textbook3d)" = "$version" ] ||
        fail "dpkg has $(in_root dpkg-query -W -f='${Version}' textbook3d), not $version"
    [ ! -e "$root/usr/share/textbook3d/old-build-only" ] || fail "the upgrade left the older build's own file"
    [ "$(in_root textbook3d --version)" = "textbook3d $version" ] ||
        fail "textbook3d --version says $(in_root textbook3d --version), not textbook3d $version"
    echo "upgraded from 1.0.0-1 to $version: $(in_root textbook3d --version)"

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

    [ -f "$root/usr/share/man/ru/man1/textbook3d-check.1.gz" ] ||
        fail "no Russian manual page for textbook3d-check"
    in_root textbook3d-check --version

    # As a student would run it: the installed content must be readable without root's rights.
    # A minimal system has no office suite, so at first nothing opens the slide shows.
    log "textbook3d-check in $path, as an ordinary user, with nothing to open slide shows"
    in_root useradd --create-home student
    local code=0
    as_student "$path" textbook3d-check >"$cache/last-run/check.log" 2>"$cache/last-run/check.err" || code=$?
    [ "$code" -eq 1 ] || { cat "$cache/last-run/check.log"; fail "textbook3d-check exited $code, not 1"; }
    grep -q 'в порядке: 48;' "$cache/last-run/check.log" ||
        { cat "$cache/last-run/check.log"; fail "textbook3d-check finds fault with the installed content"; }
    grep -q 'презентации открыть нечем: для пользователя student' "$cache/last-run/check.log" ||
        { cat "$cache/last-run/check.log"; fail "textbook3d-check does not say that nothing opens the slide shows"; }
    grep 'презентации открыть нечем' "$cache/last-run/check.log"

    log "a program for slide shows registered for the student: textbook3d-check passes"
    mkdir -p "$root/home/student/.local/share/applications" "$root/home/student/.config"
    printf '[Desktop Entry]\nType=Application\nName=Slides\nExec=true %%f\n' \
        >"$root/home/student/.local/share/applications/slides.desktop"
    printf '[Default Applications]\n%s=slides.desktop\n%s=slides.desktop\n' \
        application/vnd.openxmlformats-officedocument.presentationml.slideshow \
        application/vnd.openxmlformats-officedocument.presentationml.presentation \
        >"$root/home/student/.config/mimeapps.list"
    in_root chown -R student:student /home/student
    as_student "$path" textbook3d-check >"$cache/last-run/check.log" 2>"$cache/last-run/check.err" ||
        { cat "$cache/last-run/check.log"; fail "textbook3d-check finds fault with the installed content"; }
    tail -n1 "$cache/last-run/check.log"

    mkdir -p /tmp/.X11-unix
    # The lab's case: the menu entry's command, as the student, with the engine's sandbox.
    log "as the student, with the engine's sandbox: the main menu, a lab and a clip"
    TEXTBOOK_LAB_ROOT=$root TEXTBOOK_LAB_EXEC=$exec_line TEXTBOOK_LAB_PATH=$path \
        python3 -B "$here/lab-session.py" --size 1024x768 --program "$here/as-student-in-root.sh" \
        --content "$root$path" --artifacts "$cache/last-run" ||
        fail "the student's session failed (screenshots in $cache/last-run)"

    # The README's recipe: the course in a folder of its own, here a read-only mount (as a
    # network share or a write-protected stick may be), and the teacher's own menu entry.
    log "the teacher's course folder, mounted read-only, and the teacher's own menu entry"
    mkdir -p "$work/course" "$root/srv/textbook3d"
    cp -r "$root$path/1" "$root$path/Video" "$root$path/Present" "$work/course/"
    chmod -R a+rX "$work/course"
    mount --bind "$work/course" "$root/srv/textbook3d"
    mount -o remount,bind,ro "$root/srv/textbook3d"
    if in_root touch /srv/textbook3d/written 2>/dev/null; then
        fail "the read-only mount can be written"
    fi
    mkdir -p "$root/usr/local/share/applications"
    sed 's|^Path=.*|Path=/srv/textbook3d|' "$entry" >"$root/usr/local/share/applications/textbook3d.desktop"
    as_student /srv/textbook3d textbook3d-check >"$cache/last-run/check-ro.log" 2>&1 ||
        { cat "$cache/last-run/check-ro.log"; fail "textbook3d-check finds fault with the read-only course"; }
    tail -n1 "$cache/last-run/check-ro.log"
    local teacher_entry="$root/usr/local/share/applications/textbook3d.desktop"
    display_stage "$(sed -n 's/^Exec=//p' "$teacher_entry" | head -n1)" \
        "$(sed -n 's/^Path=//p' "$teacher_entry" | head -n1)" read-only-course

    log "apt-get remove textbook3d"
    local removed_at=$SECONDS
    in_root apt-get remove -y -q textbook3d >"$cache/last-run/apt-remove.log" 2>&1 ||
        { tail -20 "$cache/last-run/apt-remove.log"; fail "apt-get remove failed"; }
    log "removed in $((SECONDS - removed_at)) s"
    local left
    for left in /usr/bin/textbook3d /usr/bin/textbook3d-check /usr/share/textbook3d \
        /usr/share/applications/textbook3d.desktop /usr/share/man/man1/textbook3d.1.gz \
        /usr/share/icons/hicolor/scalable/apps/textbook3d.svg /usr/share/doc/textbook3d; do
        [ ! -e "$root$left" ] || fail "$left is left after apt-get remove"
    done
    # What the README says stays: the teacher's own menu entry and course folder.
    [ -f "$teacher_entry" ] || fail "apt-get remove took the teacher's own menu entry"
    [ -f "$root/srv/textbook3d/1/lab5.htm" ] || fail "apt-get remove took the teacher's course folder"
    echo "removed; the teacher's entry and course folder stay"
    in_root apt-get autoremove --assume-no -q 2>/dev/null |
        grep -E '^[0-9]+ upgraded|^After this operation' | sed 's/^/autoremove would: /' || true

    log "apt-get install again, then purge"
    in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$cache/last-run/apt-reinstall.log" 2>&1 ||
        { tail -20 "$cache/last-run/apt-reinstall.log"; fail "installing the package again failed"; }
    [ -x "$root/usr/bin/textbook3d" ] || fail "installing again put no /usr/bin/textbook3d"
    in_root apt-get purge -y -q textbook3d >>"$cache/last-run/apt-remove.log" 2>&1 ||
        fail "apt-get purge failed"
    if in_root dpkg-query -W textbook3d >/dev/null 2>&1; then
        fail "dpkg still knows textbook3d after purge"
    fi
    # The README's commands for what the package leaves.
    umount "$root/srv/textbook3d"
    in_root rm -rf /srv/textbook3d
    in_root rm -f /usr/local/share/applications/textbook3d.desktop
    if [ -e "$teacher_entry" ] || [ -e "$root/srv/textbook3d" ]; then
        fail "the README's clean-up left files"
    fi
    echo "purged; nothing of the textbook is left"
}

# Runs a command as the student, in a folder, with a clean environment.
as_student() {
    local folder=$1
    shift
    # shellcheck disable=SC2016
    chroot --userspec=student:student "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
        HOME=/home/student LANG=C.UTF-8 sh -c 'cd "$1" && shift && exec "$@"' sh "$folder" "$@"
}

# Starts Exec in Path on a virtual display, as a desktop's menu does, and watches it.
display_stage() {
    TEXTBOOK_DEPLOY_STAGE=display TEXTBOOK_DEPLOY_ROOT=$root TEXTBOOK_DEPLOY_EXEC=$1 \
        TEXTBOOK_DEPLOY_PATH=$2 TEXTBOOK_DEPLOY_CACHE=$cache TEXTBOOK_DEPLOY_NAME=$3 \
        "$here/../with-display.sh" --wm --panel 40 --size 1024x768 -- "$script"
}

# On the virtual display: start the entry's command the way a desktop's menu does, in its
# folder, and watch its windows from outside.
display() {
    root=$TEXTBOOK_DEPLOY_ROOT
    cache=$TEXTBOOK_DEPLOY_CACHE
    name=$TEXTBOOK_DEPLOY_NAME
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

    log "starting '$TEXTBOOK_DEPLOY_EXEC' in $TEXTBOOK_DEPLOY_PATH on $DISPLAY"
    # Its own session, so the program and its browser processes end together.
    # shellcheck disable=SC2016
    setsid chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" sh -c 'cd "$1" && exec $2' sh "$TEXTBOOK_DEPLOY_PATH" "$TEXTBOOK_DEPLOY_EXEC" \
        >"$cache/last-run/textbook3d-$name.log" 2>&1 &
    app=$!
    trap 'kill -TERM -- -$app 2>/dev/null; sleep 1; kill -KILL -- -$app 2>/dev/null; wait
          umount "$root/tmp/.X11-unix" 2>/dev/null' EXIT

    visible() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n1; }
    local splash="" menu="" started=$SECONDS
    while [ $((SECONDS - started)) -lt 120 ]; do
        kill -0 "$app" 2>/dev/null || {
            tail -20 "$cache/last-run/textbook3d-$name.log"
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
    import -window root "$cache/last-run/main-menu-$name.png" 2>/dev/null || true
    [ -n "$(visible "$menu_title")" ] || fail "the main menu disappeared"
    [ -z "$(visible "$splash_title")" ] || fail "the splash window stays up beside the main menu"
    # A message box is a dialog; the window that carries the taskbar entry bears the program's
    # name too, but is an ordinary window.
    dialog() {
        local w
        for w in $({ xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }); do
            if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
                echo "$w"
                return
            fi
        done
    }
    local box
    for box in '^Textbook3d$' '^Application Error$'; do
        [ -z "$(dialog "$box")" ] || fail "a message box \"${box//[\^\$]/}\" is up"
    done
    log "screenshot: $cache/last-run/main-menu-$name.png"
}

case "$stage" in
    outer) outer "$@" ;;
    build) build "$@" ;;
    inside) inside "$@" ;;
    display) display ;;
esac
