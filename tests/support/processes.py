"""The processes a program started, and the memory they hold, from /proc: one reader for the
end-to-end and reliability tests and the benchmarks. Only the standard library is used."""

import os

# What a process owns, in the kernel's proportional counts: its anonymous and shared-memory
# pages (the latter shared with the web engine's processes) and their swapped-out part. The
# pages of libraries and fonts are left out: every Qt program on the machine shares them,
# so their proportional share moves as other programs start and end.
OWN_MEMORY = ("Pss_Anon:", "Pss_Shmem:", "SwapPss:")
# All of the proportional count, the shares of the mapped files included.
PSS = ("Pss:",)


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command name (state, parent, group, session,
    ...), or None when the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    # The command name may hold blanks and brackets: fields start after the last ')'.
    return stat[stat.rfind(")") + 2:].split()


def parent(pid):
    fields = stat_fields(pid)
    try:
        return int(fields[1])
    except (TypeError, ValueError, IndexError):
        return None


def _cmdline(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read()
    except OSError:
        return None


def _pids():
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def session_processes(sid):
    """Live processes (not zombies) of a session, with their command lines: a program started
    in a session of its own and every helper it started."""
    found = []
    for pid in _pids():
        fields, cmd = stat_fields(pid), _cmdline(pid)
        if fields is None or cmd is None:
            continue
        state, session = fields[0], int(fields[3])
        if session == sid and state != "Z":
            found.append((pid, cmd.replace(b"\0", b" ").decode(errors="replace").strip()))
    return found


def process_tree(root, tag=None):
    """The root process and all its descendants; with `tag`, also every process whose
    command line holds it (helpers that left the tree, like Chromium's crash handler)."""
    parents = {}
    tagged = set()
    for pid in _pids():
        fields = stat_fields(pid)
        if fields is None:
            continue
        parents[pid] = int(fields[1])
        if tag and tag.encode() in (_cmdline(pid) or b""):
            tagged.add(pid)
    kids = {}
    for p, pp in parents.items():
        kids.setdefault(pp, []).append(p)
    out, todo = set(), [root]
    while todo:
        p = todo.pop()
        if p in out or p not in parents:
            continue
        out.add(p)
        todo.extend(kids.get(p, []))
    return sorted(out | tagged)


def memory_kib(pids, fields=OWN_MEMORY):
    """The sum over these processes of the given /proc/PID/smaps_rollup lines, in KiB; a
    process that is gone counts nothing."""
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith(fields):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total
