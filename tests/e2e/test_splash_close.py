#!/usr/bin/python3
"""A close request (Alt+F4) to the splash card while it counts ends the program with code 0,
and the main menu is never shown."""

import re
import select
import subprocess
import threading
import time

from desktop import check, main, wait_until
from textbook import ERROR_TITLE, SPLASH_TITLE, Textbook

# Seconds the program may take to end after the request, on a loaded machine.
EXIT_BOUND = 20


class ActiveWindow:
    """The window manager's active window as it changes, read from the moment it is made:
    made before the program starts, so that on a loaded machine the splash's turn as the
    active window, which lasts only about a second, is not over before it listens."""

    def __init__(self, desktop):
        self.spy = subprocess.Popen(["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"], env=desktop.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # xprop prints the present value first: from then on it listens.
        ready, _, _ = select.select([self.spy.stdout], [], [], 10)
        if not ready:
            self.stop()
            raise RuntimeError("xprop did not start listening to the active window")
        self.spy.stdout.readline()

    def first(self, timeout):
        """The first window made active since listening began."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.spy.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            m = re.search(r"0x[0-9a-f]+", self.spy.stdout.readline())
            if m and int(m.group(0), 16):
                return int(m.group(0), 16)
        raise AssertionError(f"no window became active within {timeout} s")

    def stop(self):
        self.spy.terminate()
        self.spy.wait()


class Names(threading.Thread):
    """Reads the title and type of each window as soon as the client list first holds it,
    while the program still runs: after the request it may be gone before it is judged."""

    def __init__(self, run):
        super().__init__(daemon=True)
        self.run_, self.seen, self.done = run, {}, threading.Event()
        self.start()

    def run(self):
        while not self.done.is_set():
            for w in self.run_.spy.ever_listed() - set(self.seen):
                d = self.run_.desktop
                self.seen[w] = (d.prop(hex(w), "_NET_WM_NAME"), d.prop(hex(w), "_NET_WM_WINDOW_TYPE") or "")
            time.sleep(0.01)

    def taskbar_entry(self, w):
        """The window that carries the taskbar entry (see textbook.is_taskbar_entry)."""
        title, kind = self.seen.get(w, (None, ""))
        return title == f'"{ERROR_TITLE}"' and "_NET_WM_WINDOW_TYPE_DIALOG" not in kind

    def stop(self):
        self.done.set()
        self.join()


def body(run):
    d = run.desktop
    with run.case("Alt+F4 on the counting splash: exit code 0, the main menu never shown"):
        # Nothing else runs on this desktop: the first active window is the program's first.
        names = Names(run)
        spy = ActiveWindow(d)
        try:
            Textbook(run).start()
            active = spy.first(30)
        finally:
            spy.stop()
        # The request goes at once; what it is judged by is read afterwards: on a loaded
        # machine the reading alone may outlast the count.
        t0 = time.monotonic()
        d.key("alt+F4")
        # Judged once the program has ended or the bound is over: a loaded machine takes
        # seconds to take the web engine down.
        code = run.program.wait_exit(EXIT_BOUND)
        print(f"     ended {time.monotonic() - t0:.2f} s after the request", flush=True)
        names.stop()
        title = names.seen.get(active, (None, ""))[0]
        # The window may have gone before its title was read: the close request was taken.
        check(title in (None, f'"{SPLASH_TITLE}"'), f"the first active window is {title}, not the splash")
        # The window that carries the taskbar entry is listed from the start; it is no screen.
        others = sorted(w for w in run.spy.ever_listed() - {active} if not names.taskbar_entry(w))
        check(not [w for w in others if run.spy.first_seen(w) < t0],
              "the count was over before the close request could be sent (the machine is too slow for this test)")
        check(not others, f"other windows were shown ({[hex(w) for w in others]}); exit code {code}")
        check(code is not None, f"the program is still running {EXIT_BOUND} s after the request")
        check(code == 0, f"exit code {code}")
        try:
            wait_until(lambda: not run.program.leftovers(), 1.0, "the program's helpers to end")
        except AssertionError:
            raise AssertionError(f"left running: {run.program.leftovers()}") from None


if __name__ == "__main__":
    main(body, "splash-close", __doc__)
