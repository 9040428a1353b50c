#!/bin/sh
# Starts the installed textbook as the student in the deploy test's Debian root, as a lab's
# desktop would: the entry's Exec in its Path, the student's own rights and a clean
# environment. The root is entered with a mount and a pid namespace of its own and made "/"
# with pivot_root, not chroot: under chroot the web engine's sandbox may not make the user
# namespace it shuts its renderers in.
#   TEXTBOOK_LAB_ROOT=ROOT TEXTBOOK_LAB_EXEC=COMMAND TEXTBOOK_LAB_PATH=FOLDER DISPLAY=... as-student-in-root.sh
set -eu
: "${TEXTBOOK_LAB_ROOT:?}" "${TEXTBOOK_LAB_EXEC:?}" "${TEXTBOOK_LAB_PATH:?}" "${DISPLAY:?}"
# shellcheck disable=SC2016
exec unshare --mount --pid --fork --kill-child --propagation private -- sh -c '
    set -eu
    root=$1 exec_line=$2 folder=$3
    mount --rbind "$root" "$root"
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    cd "$root"
    mkdir -p .host-root
    pivot_root . .host-root
    cd /
    mount -t proc proc /proc
    umount -l /.host-root
    rmdir /.host-root 2>/dev/null || true
    cd "$folder"
    # Not exec: the shell stays the namespace'"'"'s first process, which reaps the orphans.
    setpriv --reuid=student --regid=student --init-groups \
        env -i PATH=/usr/bin:/bin HOME=/home/student USER=student LOGNAME=student \
        LANG=C.UTF-8 DISPLAY="$DISPLAY" $exec_line
' sh "$TEXTBOOK_LAB_ROOT" "$TEXTBOOK_LAB_EXEC" "$TEXTBOOK_LAB_PATH"
