#!/usr/bin/python3
"""The lab's case, on the installed package: the textbook started as a student (through
as-student-in-root.sh, given as --program) shows its main menu, a lab's page and a clip, and
its browser engine runs with its sandbox on: no --no-sandbox, its sandboxed processes under
a seccomp filter in a user namespace of their own, every process the student's. Driven from outside on the end-to-end tests' virtual
desktop; --artifacts gets the screenshots."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from desktop import check, main  # noqa: E402
from processes import process_tree  # noqa: E402
from textbook import Textbook  # noqa: E402


def status(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            return dict(line.rstrip("\n").split(":\t", 1) for line in f if ":\t" in line)
    except OSError:
        return {}


def cmdline(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return ""


def namespace(pid, kind):
    try:
        return os.readlink(f"/proc/{pid}/ns/{kind}")
    except OSError:
        return None


def body(run):
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return
    d = run.desktop
    os.makedirs(run.args.artifacts, exist_ok=True)
    d.screenshot().save(os.path.join(run.args.artifacts, "student-main-menu.png"))

    with run.case("a lab's page opens"):
        lab = tb.open_from_menu("Label10")  # "Лабораторная работа № 5"
        d.settle((0, 0, d.width, d.height), timeout=10, pause=0.5)
        d.screenshot().save(os.path.join(run.args.artifacts, "student-lab.png"))
        tb.close_box(lab)
        d.wait_viewable(lab, False, 5, "the lab's page to close")

    with run.case("a clip plays"):
        video = tb.open_from_menu("Label30")  # "Видеоуроки"
        tb.play_clip(video, 1)
        d.screenshot().save(os.path.join(run.args.artifacts, "student-clip.png"))

    with run.case("the engine's sandbox is on, every process the student's"):
        tree = process_tree(run.program.pid)
        commands = {pid: cmdline(pid) for pid in tree}
        engine = [pid for pid, cmd in commands.items() if "QtWebEngineProcess" in cmd]
        check(engine, f"no browser process among {sorted(commands.values())}")
        check(not any("--no-sandbox" in cmd for cmd in commands.values()), "a process runs with --no-sandbox")
        # The renderers are forked from the zygote and keep its command line; the sandbox
        # shuts them in a user namespace of their own, under a seccomp filter.
        filtered = [pid for pid in engine if status(pid).get("Seccomp", "").strip() == "2"]
        check(filtered, "no browser process runs under a seccomp filter: "
                        + "; ".join(f"{pid} {commands[pid][:80]}" for pid in engine))
        own = namespace(run.program.pid, "user")
        apart = [pid for pid in filtered if namespace(pid, "user") not in (None, own)]
        check(apart, "the filtered processes share the program's user namespace")
        # The wrapper that enters the root is root's; the program and its helpers are not.
        users = {pid: status(pid).get("Uid", "").split()[:1] for pid in tree
                 if commands[pid].startswith("/usr/bin/textbook3d") or pid in engine}
        check(any(commands[pid].startswith("/usr/bin/textbook3d") for pid in tree), "no /usr/bin/textbook3d process")
        check(all(u and u[0] != "0" for u in users.values()), f"a process runs as root: {users}")
        print(f"     {len(engine)} engine processes, {len(filtered)} under seccomp, "
              f"{len(apart)} in a user namespace of their own", flush=True)

if __name__ == "__main__":
    main(body, "lab_session", __doc__)
