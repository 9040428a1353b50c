#!/bin/sh
# Runs a program with "/" as its current directory and a content folder at "/".
#   unshare --mount --propagation private -- in-own-root.sh NEWROOT FIXTURE PROGRAM
# Run inside a private mount namespace: NEWROOT becomes a tmpfs with the system's folders
# bound into it and FIXTURE's folders (1, Video, Present) copied to its top; the program is
# started chrooted there. Everything made here lives in the namespace's tmpfs and goes with
# the program's last process; the real "/" is never written.
set -eu
new=$1
fixture=$2
program=$3

mount -t tmpfs -o mode=755 textbook-root "$new"
for d in dev proc sys; do
    mkdir "$new/$d"
    mount --rbind "/$d" "$new/$d"
done
# The program's own top folder too, wherever the checkout lies (/home, /srv, /check, ...).
top=$(realpath "$program" | cut -d/ -f2)
for d in usr etc tmp run var work opt $top; do
    if [ ! -d "/$d" ] || [ -e "$new/$d" ]; then
        continue
    fi
    mkdir "$new/$d"
    mount --bind "/$d" "$new/$d"
done
# Debian's /bin, /lib and the rest point into /usr.
for l in bin sbin lib lib32 lib64 libx32; do
    [ -L "/$l" ] && ln -s "$(readlink "/$l")" "$new/$l"
done
cp -a "$fixture/." "$new/"
# The inner shell expands "$0", the program's path, inside the new root.
# shellcheck disable=SC2016
exec chroot "$new" /bin/sh -c 'cd / && exec "$0"' "$program"
