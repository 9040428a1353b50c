#!/usr/bin/python3
"""A virtual X display for the tests and the benchmarks: Xvfb at a chosen size and logical
resolution, and openbox on it with panels at the top and the bottom (the window manager's
margins: the work area is the display less the panels), optionally with a taller title bar
than openbox's own theme draws. Every display of the project is started here, with the one
openbox configuration in tests/openbox-rc.xml.

As a command it runs a command on a fresh display and ends the display with it (this is
tests/with-display.sh):
    display.py [--size WxH] [--dpi N] [--wm] [--panel PIXELS] -- command [args...]
The command's exit status is the script's. Only the standard library is used."""

import os
import pathlib
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RC_TEMPLATE = pathlib.Path(__file__).resolve().parent.parent / "openbox-rc.xml"
TITLE_THEME = "tall-title"


class Timeout(AssertionError):
    pass


def wait_until(probe, timeout, what, interval=0.02):
    """Calls probe until it returns something true, for at most `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Timeout(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def end_process(p, grace=5):
    """Asks a process we started to end, and kills it if it has not within `grace` seconds."""
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(grace)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def openbox_rc(top, bottom, theme=None):
    """The window manager's configuration with panels of these heights, and with a theme
    of its own (fonts set, so that the theme's title height is what counts) if named."""
    rc = RC_TEMPLATE.read_text().replace("@PANEL@", str(bottom)).replace("<top>0</top>", f"<top>{top}</top>")
    if theme:
        fonts = "".join(f'<font place="{p}"><name>sans</name><size>8</size></font>'
                        for p in ("ActiveWindow", "InactiveWindow"))
        rc = rc.replace("<theme>", f"<theme><name>{theme}</name>{fonts}", 1)
    return rc


def write_title_theme(data_home, name, settings):
    """An openbox theme like the default one with some of its settings changed."""
    src = pathlib.Path("/usr/share/themes/Clearlooks/openbox-3")
    dst = pathlib.Path(data_home) / "themes" / name / "openbox-3"
    dst.mkdir(parents=True, exist_ok=True)
    lines = []
    for line in (src / "themerc").read_text().splitlines():
        key = line.split(":", 1)[0].strip()
        if key not in settings:
            lines.append(line)
    lines += [f"{k}: {v}" for k, v in settings.items()]
    (dst / "themerc").write_text("\n".join(lines) + "\n")
    for f in src.glob("*.xbm"):
        shutil.copy(f, dst / f.name)


class VirtualDisplay:
    """Xvfb and openbox, started by start() and ended by stop(). `env` is the environment
    the display's programs start from (the process's own by default); `title_theme` holds
    openbox theme settings for a title bar unlike the default one."""

    def __init__(self, width, height, workdir, dpi=96, top=0, bottom=0, title_theme=None, env=None):
        self.width, self.height, self.dpi = width, height, dpi
        self.top_panel, self.panel = top, bottom
        self.title_theme = title_theme
        self.workdir = workdir
        self.base_env = dict(os.environ if env is None else env)
        self.procs = []
        self.logs = []
        self.env = None
        self.display = None
        self.wm = None

    def start(self, wm=True):
        self.start_server()
        if wm:
            self.start_window_manager(self.top_panel, self.panel)

    def start_server(self):
        read_fd, write_fd = os.pipe()
        log_path = os.path.join(self.workdir, "xvfb.log")
        log = open(log_path, "wb")
        self.logs.append(log)
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{self.width}x{self.height}x24",
             "-dpi", str(self.dpi), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        deadline = time.monotonic() + 15
        try:
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_fd], [], [], max(0.0, deadline - time.monotonic()))
                if not ready:
                    raise RuntimeError("Xvfb did not report its display:\n" + _tail(log_path))
                chunk = os.read(read_fd, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before reporting its display:\n" + _tail(log_path))
                number += chunk
        finally:
            os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.env = dict(self.base_env, DISPLAY=self.display, XAUTHORITY="/dev/null")
        if self.dpi != 96:
            # What a desktop set to this resolution tells its programs.
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n", text=True, env=self.env,
                           check=True)

    def _write_rc(self):
        theme = TITLE_THEME if self.title_theme else None
        rc = os.path.join(self.workdir, "rc.xml")
        with open(rc, "w") as f:
            f.write(openbox_rc(self.top_panel, self.panel, theme))
        return rc

    def start_window_manager(self, top, bottom):
        """Starts openbox (again, after a restart) with panels of these heights."""
        self.top_panel, self.panel = top, bottom
        wm_env = self.env
        if self.title_theme:
            data = os.path.join(self.workdir, "wm-data")
            write_title_theme(data, TITLE_THEME, self.title_theme)
            wm_env = dict(self.env, XDG_DATA_HOME=data)
        rc = self._write_rc()
        wm_log = open(os.path.join(self.workdir, "openbox.log"), "ab")
        self.logs.append(wm_log)
        self.wm = subprocess.Popen(["openbox", "--config-file", rc], env=wm_env, stdout=wm_log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(self.wm)
        expected = self.expected_work_area()
        wait_until(lambda: self.work_area() == expected, 15, "openbox to publish the work area")

    def reconfigure_window_manager(self, top, bottom):
        """Gives the running window manager panels of these heights, as a panel that is
        moved or resized does; waits for the new work area."""
        self.top_panel, self.panel = top, bottom
        self._write_rc()
        self.run("openbox", "--reconfigure")
        expected = self.expected_work_area()
        wait_until(lambda: self.work_area() == expected, 15, "openbox to publish the new work area")

    def stop_window_manager(self):
        self.wm.terminate()
        self.wm.wait(5)

    def expected_work_area(self):
        return (0, self.top_panel, self.width, self.height - self.top_panel - self.panel)

    def work_area(self):
        """The window manager's work area (x, y, width, height), None before it published one."""
        out = self.run("xprop", "-root", "_NET_WORKAREA", check=False)
        if "=" not in out:
            return None
        nums = [int(n) for n in out.split("=", 1)[1].split(",")]
        return tuple(nums[:4])

    def run(self, *args, check=True):
        r = subprocess.run(args, env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise RuntimeError(f"{args[0]} failed ({r.returncode}): {r.stderr.strip()}")
        return r.stdout

    def stop(self):
        for p in reversed(self.procs):
            end_process(p)
        for log in self.logs:
            log.close()


def _tail(path, lines=20):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


def main(argv):
    size, dpi, wm, panel = "1024x768", 96, False, 0
    while argv:
        if argv[0] in ("--size", "--dpi", "--panel") and len(argv) > 1:
            if argv[0] == "--size":
                size = argv[1]
            elif argv[0] == "--dpi":
                dpi = int(argv[1])
            else:
                panel = int(argv[1])
            argv = argv[2:]
        elif argv[0] == "--wm":
            wm, argv = True, argv[1:]
        elif argv[0] == "--":
            argv = argv[1:]
            break
        else:
            break
    if not argv:
        print("usage: display.py [--size WxH] [--dpi N] [--wm] [--panel PIXELS] -- command [args...]",
              file=sys.stderr)
        return 2
    width, height = (int(n) for n in size.split("x"))
    workdir = tempfile.mkdtemp(prefix="display-")
    display = VirtualDisplay(width, height, workdir, dpi=dpi, bottom=panel)
    child = None
    ended_by = []

    # Asked to end: the command is asked too, and the display goes once it has.
    def on_signal(signum, frame):
        ended_by.append(signum)
        if child is not None and child.poll() is None:
            child.send_signal(signum)
        else:
            raise SystemExit(128 + signum)

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, on_signal)
    try:
        try:
            display.start(wm=wm)
        except (RuntimeError, Timeout) as e:
            print(f"display.py: {e}", file=sys.stderr)
            return 1
        child = subprocess.Popen(argv, env=display.env)
        rc = child.wait()
    finally:
        display.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    if ended_by:
        return 128 + ended_by[0]
    return rc if rc >= 0 else 128 - rc


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
