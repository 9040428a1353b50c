#!/usr/bin/env bash
# `cmake --install` into a DESTDIR, with the package's prefix and with another: the desktop
# entry and the metainfo validate, the entry's Exec and Path name the installed program and
# content folder, the icon is there in every size, and the installed sample content passes
# the installed textbook3d-check.
#   install-files.sh BUILD-DIR PROJECT-VERSION
set -uo pipefail
build=$1
version=$2

for tool in desktop-file-validate appstreamcli identify; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Students must be able to enter the installed tree, as they can /usr.
chmod 755 "$tmp"
# The checker also asks whether a program opens slide shows for the user: one that does,
# in desktop settings of this test's own.
desk=$tmp/desktop
mkdir -p "$desk/config" "$desk/data/applications" "$desk/system-config" "$desk/system-data"
printf '[Desktop Entry]\nType=Application\nName=Slides\nExec=true %%f\n' \
    >"$desk/data/applications/textbook-test-slides.desktop"
printf '[Default Applications]\n%s=textbook-test-slides.desktop\n%s=textbook-test-slides.desktop\n' \
    application/vnd.openxmlformats-officedocument.presentationml.slideshow \
    application/vnd.openxmlformats-officedocument.presentationml.presentation >"$desk/config/mimeapps.list"
with_slides_program() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_CONFIG_HOME="$desk/config" \
        XDG_DATA_HOME="$desk/data" XDG_CONFIG_DIRS="$desk/system-config" \
        XDG_DATA_DIRS="$desk/system-data" "$@"
}
failed=0
ok() { echo "ok     $*"; }
bad() { echo "FAILED $*"; failed=1; }
expect() { # what, actual, wanted
    if [ "$2" = "$3" ]; then ok "$1"; else bad "$1: got '$2', want '$3'"; fi
}
key() { sed -n "s/^$1=//p" "$2" | head -n1; }

for prefix in /usr /opt/textbook3d; do
    echo "== cmake --install --prefix $prefix"
    dest=$tmp/dest${prefix//\//_}
    if ! DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
        cat "$tmp/install.log"
        bad "cmake --install --prefix $prefix"
        continue
    fi
    top=$dest$prefix
    entry=$top/share/applications/textbook3d.desktop
    metainfo=$top/share/metainfo/ru.textbook3d.textbook3d.metainfo.xml

    if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then
        ok "desktop-file-validate textbook3d.desktop"
    else
        bad "desktop-file-validate textbook3d.desktop: $out"
    fi
    if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
        ok "appstreamcli validate --no-net $(basename "$metainfo")"
    else
        bad "appstreamcli validate: $out"
    fi

    expect "Name" "$(key Name "$entry")" "Электронный учебник: 3D Графика и анимация"
    expect "Exec" "$(key Exec "$entry")" "$prefix/bin/textbook3d"
    if [ -x "$dest$(key Exec "$entry")" ]; then
        ok "Exec is the installed program"
    else
        bad "Exec names no installed program"
    fi
    expect "Path" "$(key Path "$entry")" "$prefix/share/textbook3d/content"
    for folder in 1 Video Present; do
        if [ -d "$dest$(key Path "$entry")/$folder" ]; then
            ok "Path holds $folder/"
        else
            bad "Path holds no $folder/"
        fi
    done

    icon=$(key Icon "$entry")
    for size in 16 22 24 32 48 64 128 256; do
        file=$top/share/icons/hicolor/${size}x${size}/apps/$icon.png
        expect "icon $(basename "$(dirname "$(dirname "$file")")")" \
            "$(identify -format '%wx%h' "$file" 2>/dev/null)" "${size}x${size}"
    done

    svg=$top/share/icons/hicolor/scalable/apps/$icon.svg
    if head -c 200 "$svg" 2>/dev/null | grep -q '<svg'; then
        ok "icon scalable"
    else
        bad "no scalable icon $svg"
    fi

    for page in man/man1/textbook3d.1.gz man/man1/textbook3d-check.1.gz \
        man/ru/man1/textbook3d.1.gz man/ru/man1/textbook3d-check.1.gz; do
        if zcat "$top/share/$page" 2>/dev/null | grep -q '^\.TH '; then
            ok "manual page $page"
        else
            bad "no manual page $top/share/$page"
        fi
    done
    # Readable in every locale: outside UTF-8 the English pages set no Cyrillic (troff
    # would drop it, with warnings), and the checker's status words stay, transliterated.
    for page in textbook3d textbook3d-check; do
        file=$top/share/man/man1/$page.1.gz
        ascii=$(LANG=C LC_ALL=C MANWIDTH=80 man --warnings -l "$file" 2>"$tmp/man.err" | tr -s ' ')
        if [ -s "$tmp/man.err" ] || LC_ALL=C grep -q '[^ -~]' <<<"$ascii"; then
            bad "LANG=C man $page: $(head -3 "$tmp/man.err") $(LC_ALL=C grep -m1 '[^ -~]' <<<"$ascii")"
        else
            ok "LANG=C man $page: no warnings, nothing but ASCII"
        fi
        utf8=$(LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$tmp/man.err" | tr -s ' ')
        if [ -s "$tmp/man.err" ]; then
            bad "LANG=C.UTF-8 man $page: $(head -3 "$tmp/man.err")"
        else
            ok "LANG=C.UTF-8 man $page: no warnings"
        fi
        if [ "$page" = textbook3d-check ]; then
            for word in 'v poryadke' 'NET FAYLA' 'NE CHITAYETSYA' 'ISPORCHEN'; do
                grep -q "$word" <<<"$ascii" || bad "LANG=C man $page lacks \"$word\""
            done
            for word in 'в порядке' 'НЕТ ФАЙЛА' 'НЕ ЧИТАЕТСЯ' 'ИСПОРЧЕН'; do
                grep -q "$word" <<<"$utf8" || bad "LANG=C.UTF-8 man $page lacks \"$word\""
            done
        fi
    done
    if head -n1 "$top/share/doc/textbook3d/copyright" 2>/dev/null | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'; then
        ok "machine-readable copyright"
    else
        bad "no machine-readable copyright in share/doc/textbook3d"
    fi

    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    expect "metainfo launches the installed entry" "$launchable" "$(basename "$entry")"
    expect "metainfo's newest release is the project's version" \
        "$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)" "$version"

    if [ "$prefix" = /usr ]; then
        # The metainfo against the tree it was installed with: its launchable, its icon.
        if out=$(appstreamcli validate-tree --no-net "$dest" 2>&1); then
            ok "appstreamcli validate-tree --no-net"
        else
            bad "appstreamcli validate-tree: $out"
        fi
        if with_slides_program "$top/bin/textbook3d-check" "$dest$(key Path "$entry")" \
            >"$tmp/check.log" 2>/dev/null; then
            ok "textbook3d-check passes the installed sample content"
        else
            grep -v '^  в порядке' "$tmp/check.log"
            bad "textbook3d-check finds fault with the installed sample content"
        fi
        leftovers=$(find "$top/share/textbook3d/content" -name README.md -o -name '.*')
        expect "no notes or hidden files among the content" "$leftovers" ""
    fi
done
exit $failed
