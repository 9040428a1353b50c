#!/usr/bin/python3
"""A close request (Alt+F4) to the splash card while it counts ends the program with code 0,
and the main menu is never shown."""

import re
import select
import subprocess
import time

from desktop import check, main, wait_until
from textbook import SPLASH_TITLE, Textbook, is_taskbar_entry


def first_active_window(desktop, timeout):
    """Waits for the window manager to make a window active, and tells which one as soon as
    it does: the count lasts only about a second."""
    spy = subprocess.Popen(["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"], env=desktop.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([spy.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            m = re.search(r"0x[0-9a-f]+", spy.stdout.readline())
            if m and int(m.group(0), 16):
                return int(m.group(0), 16)
        raise AssertionError(f"no window became active within {timeout} s")
    finally:
        spy.terminate()
        spy.wait()


def body(run):
    d = run.desktop
    with run.case("Alt+F4 on the counting splash: exit code 0, the main menu never shown"):
        # Nothing else runs on this desktop: the first active window is the program's first.
        Textbook(run).start()
        active = first_active_window(d, 30)
        title = d.prop(hex(active), "_NET_WM_NAME")
        # The window that carries the taskbar entry is listed from the start; it is no screen.
        names = dict(d.windows())
        entry = {w for w in run.spy.ever_listed() if is_taskbar_entry(d, w, names.get(w))}
        listed_before = set(run.spy.ever_listed()) - entry
        t0 = time.monotonic()
        d.key("alt+F4")
        check(title == f'"{SPLASH_TITLE}"', f"the first active window is {title}, not the splash")
        check(listed_before <= {active}, "the count was over before the close request could be sent "
                                         "(the machine is too slow for this test)")
        code = run.program.wait_exit(3)
        print(f"     ended {time.monotonic() - t0:.2f} s after the request", flush=True)
        others = sorted(run.spy.ever_listed() - {active} - entry)
        check(not others, f"other windows were shown ({[hex(w) for w in others]}); exit code {code}")
        check(code is not None, "the program is still running 3 s after the request")
        check(code == 0, f"exit code {code}")
        try:
            wait_until(lambda: not run.program.leftovers(), 1.0, "the program's helpers to end")
        except AssertionError:
            raise AssertionError(f"left running: {run.program.leftovers()}") from None


if __name__ == "__main__":
    main(body, "splash-close", __doc__)
