#!/usr/bin/python3
"""On a Wayland session of GNOME's own compositor, with the toolkit's Wayland plugin
installed, the textbook still places its screens: the splash screen is an X window (through
XWayland) at its designed place and the main menu's frame is the work area."""

import argparse
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

from desktop import Desktop, Timeout, copy_content, session_processes, wait_until
from textbook import MENU_TITLE, SPLASH_TITLE, WM_CLASS, splash_rect

WAYLAND_NAME = "textbook-e2e"


class MutterDesktop(Desktop):
    """mutter run headless as a Wayland compositor with one virtual monitor, in a D-Bus
    session of its own; X clients reach it through its XWayland."""

    def start(self):
        self.runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY")}
        base.update(HOME=self.workdir, XDG_RUNTIME_DIR=self.runtime, XDG_SESSION_TYPE="wayland")
        self.log_path = os.path.join(self.workdir, "mutter.log")
        log = open(self.log_path, "wb")
        self.logs.append(log)
        self.procs.append(subprocess.Popen(
            ["dbus-run-session", "--", "mutter", "--headless", "--wayland", "--virtual-monitor", f"{self.width}x{self.height}", f"--wayland-display={WAYLAND_NAME}"],
            env=base, stdout=log, stderr=subprocess.STDOUT, start_new_session=True))

        def x_display():
            with open(self.log_path, errors="replace") as f:
                m = re.search(r"Using public X11 display (:\d+)", f.read())
            return m and m.group(1)

        self.display = wait_until(x_display, 20, "mutter to name its X display")
        auth = wait_until(lambda: glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*")), 10,
                          "mutter's X authority file")[0]
        self.env = dict(base, DISPLAY=self.display, XAUTHORITY=auth, WAYLAND_DISPLAY=WAYLAND_NAME,
                        LC_ALL="C.UTF-8")
        # XWayland starts with its first client; the work area is published once it runs.
        wait_until(lambda: self.work_area(), 20, "XWayland's root window to carry the work area")

    def stop(self):
        for p in self.procs:
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except OSError:
                    pass
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()
        for log in self.logs:
            log.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    if not (shutil.which("mutter") and shutil.which("Xwayland") and shutil.which("dbus-run-session")):
        print("SKIP: mutter, Xwayland or dbus-run-session is not installed")
        return 1
    tmp = tempfile.mkdtemp(prefix="e2e-wayland-")
    desktop = MutterDesktop(1366, 768, tmp)
    program, failed = None, []
    try:
        desktop.start()
        root = copy_content(os.path.abspath(args.content), tmp)
        env = dict(desktop.env, QTWEBENGINE_DISABLE_SANDBOX="1")
        env.pop("QT_QPA_PLATFORM", None)  # the textbook chooses, as on a student's desktop
        log = open(os.path.join(tmp, "program.log"), "wb")
        program = subprocess.Popen([os.path.abspath(args.program)], cwd=root, env=env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

        def case(name, body):
            try:
                body()
                print(f"ok   {name}", flush=True)
            except AssertionError as e:
                failed.append(name)
                print(f"FAIL {name}: {e}", flush=True)

        def splash():
            wid = desktop.wait_window(SPLASH_TITLE, WM_CLASS, 30)
            wait_until(lambda: desktop.geometry(wid).rect() == splash_rect(desktop), 5, "")

        def splash_checked():
            try:
                splash()
            except Timeout as e:
                ids = [w for w, n in desktop.windows() if n == SPLASH_TITLE]
                where = [desktop.geometry(w).rect() for w in ids]
                raise AssertionError(f"no X window of the splash screen at {splash_rect(desktop)}: {e}; found {where}") from None

        def menu():
            wid = desktop.wait_window(MENU_TITLE, WM_CLASS, 30)
            wa = desktop.work_area()
            try:
                wait_until(lambda: desktop.frame_rect(wid) == wa, 5, "")
            except Timeout:
                raise AssertionError(f"the main menu's frame {desktop.frame_rect(wid)} is not the work area {wa}") from None

        case("the splash screen is an X window at its designed place", splash_checked)
        case("the main menu's frame is the work area", menu)
        if failed:
            print(open(os.path.join(tmp, "program.log"), errors="replace").read()[-3000:])
    except Exception as e:  # the session could not be set up
        failed.append("setup")
        print(f"FAIL setup: {e}", flush=True)
    finally:
        if program is not None:
            if program.poll() is None:
                program.kill()
                program.wait()
            for pid, _ in session_processes(program.pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
        desktop.stop()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"wayland-1366x768: {2 - len(failed) if 'setup' not in failed else 0} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
