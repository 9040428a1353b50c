"""A virtual desktop for driving the built textbook from outside, as a student would.

Xvfb at a chosen size with openbox (a bottom panel margin makes the work area smaller than
the display), started by tests/support/display.py as every display of the project; the
program started from a copy of a content folder; and the X tools that read windows and send
real input: xwininfo, xprop, xdotool, wmctrl and ImageMagick's import. Only the standard
library is used.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from display import Timeout, VirtualDisplay, end_process, wait_until  # noqa: E402
from processes import session_processes  # noqa: E402

# Handed on to the tests, which take them from here.
HANDED_ON = (Timeout,)

PANEL = 40
CONVERT = "/usr/bin/convert"


# ---- the program's own scaling maths, asked of its build (tests/support/scaling_tool.cpp)


def mul_div(a, b, c):
    """a*b/c rounded to the nearest integer, halves away from zero (the rounding of MulDiv)."""
    n = a * b
    q, r = divmod(abs(n), abs(c))
    if 2 * r >= abs(c):
        q += 1
    return q if (n >= 0) == (c > 0) else -q


class Scaling:
    """The build's textbook3d-scaling, started once and asked a line at a time."""

    tool = os.environ.get("TEXTBOOK_SCALING_TOOL")
    _proc = None

    @classmethod
    def for_program(cls, program):
        """The tool of the build that made `program` (BUILD/shell/textbook3d)."""
        if not os.environ.get("TEXTBOOK_SCALING_TOOL"):
            cls.tool = os.path.join(os.path.dirname(os.path.dirname(program)), "tests", "textbook3d-scaling")

    @classmethod
    def ask(cls, query):
        if cls._proc is None:
            if not cls.tool:
                raise RuntimeError("the scaling tool is not known: give --program or TEXTBOOK_SCALING_TOOL")
            cls._proc = subprocess.Popen([cls.tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        cls._proc.stdin.write(query + "\n")
        cls._proc.stdin.flush()
        return cls._proc.stdout.readline().split()


def wide_screen_scale(width, height, text_height=13):
    """The percentage a scaling screen is enlarged by on a display of this size, with this
    load-time text height; 100 when not enlarged (CappedWideScreenScale)."""
    return int(Scaling.ask(f"scale {width} {height} {text_height}")[0])


def scale_box(box, m, d=100):
    """The box scaled by m/d through its edges, so that boxes that touched still touch
    (scaleBox)."""
    return tuple(int(v) for v in Scaling.ask("box {} {} {} {} {} {}".format(*box, m, d)))


# ---- windows and pictures


@dataclass
class Geometry:
    x: int
    y: int
    width: int
    height: int
    viewable: bool

    def rect(self):
        return (self.x, self.y, self.width, self.height)


class Image:
    """An RGB picture of a region of the screen."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        # P6 <w> <h> <max>\n<bytes>; no comments in what ImageMagick writes.
        parts = blob.split(maxsplit=4)
        if parts[0] != b"P6" or int(parts[3]) != 255:
            raise ValueError("not an 8-bit PPM picture")
        w, h = int(parts[1]), int(parts[2])
        data = parts[4]
        return Image(w, h, data[: w * h * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i : i + 3])

    def crop(self, x, y, w, h):
        """The part at x, y (in this picture's coordinates), clipped to the picture."""
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        if x1 <= x0 or y1 <= y0:
            return Image(0, 0, b"")
        rows = [self.data[(r * self.width + x0) * 3 : (r * self.width + x1) * 3] for r in range(y0, y1)]
        return Image(x1 - x0, y1 - y0, b"".join(rows))

    def _channels(self, step):
        """Red, green and blue of every step-th pixel of every step-th row."""
        stride = self.width * 3
        r, g, b = bytearray(), bytearray(), bytearray()
        for y in range(0, self.height, step):
            row = self.data[y * stride : (y + 1) * stride]
            r += row[0 :: 3 * step]
            g += row[1 :: 3 * step]
            b += row[2 :: 3 * step]
        return r, g, b

    def _step(self):
        # About 100 000 samples whatever the size: pages and video frames differ in wide areas.
        n = self.width * self.height
        step = 1
        while n // (step * step) > 100_000:
            step += 1
        return step

    def difference(self, other, tolerance=24):
        """The share of (sampled) pixels whose colour differs by more than `tolerance`."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        if self.width * self.height == 0 or self.data == other.data:
            return 0.0
        step = self._step()
        a, b = self._channels(step), other._channels(step)
        differing = sum(
            1
            for ra, ga, ba, rb, gb, bb in zip(*a, *b)
            if abs(ra - rb) > tolerance or abs(ga - gb) > tolerance or abs(ba - bb) > tolerance
        )
        return differing / len(a[0])

    def dominant_share(self):
        """The share of (sampled) pixels that have the most common colour: 1.0 for a blank."""
        if self.width * self.height == 0:
            return 1.0
        counts = {}
        for key in zip(*self._channels(self._step())):
            counts[key] = counts.get(key, 0) + 1
        return max(counts.values()) / sum(counts.values())

    def save(self, path):
        header = b"P6 %d %d 255\n" % (self.width, self.height)
        subprocess.run([CONVERT, "ppm:-", path], input=header + self.data, check=False)


# ---- the display


# The desktops the textbook is tried under: openbox with a bottom panel, and one laid out as
# a GNOME desktop gives it, a 32-pixel top bar and a 37-pixel title bar (an openbox theme
# with a taller title).
DESKTOPS = {
    "openbox": {"top": 0, "bottom": PANEL, "title": None},
    "gnome": {"top": 32, "bottom": 0, "title": 37},
}
GNOME_TITLE_THEME = {"padding.height": "10", "border.width": "1", "window.client.padding.height": "1"}

TREE_LINE = re.compile(
    r'^\s*(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \((.*)\)\s+\d+x\d+[+-]'
)


class Desktop(VirtualDisplay):
    """A virtual display (tests/support/display.py) laid out as one of DESKTOPS, with the
    tools that read its windows and send it input."""

    def __init__(self, width, height, workdir, panel=PANEL, dpi=96, kind="openbox"):
        layout = DESKTOPS[kind]
        self.kind = kind
        self.title = layout["title"]
        super().__init__(width, height, workdir, dpi=dpi, top=layout["top"],
                         bottom=panel if kind == "openbox" else layout["bottom"],
                         title_theme=GNOME_TITLE_THEME if self.title else None,
                         env=dict(os.environ, LC_ALL="C.UTF-8"))

    # Properties of the root window and of windows.

    def root_property(self, name):
        return self.prop("-root", name)

    def prop(self, target, name):
        args = ["xprop", "-notype"] + (["-root"] if target == "-root" else ["-id", target]) + [name]
        out = self.run(*args, check=False).strip()
        # "NAME = value" for numbers and strings, "NAME: window id # 0x..." for windows.
        if not out.startswith(name):
            return None
        rest = out[len(name):].lstrip()
        if rest[:1] not in ("=", ":"):
            return None
        value = rest[1:].strip()
        return None if value in ("not found.", "no such atom on any window.") else value

    def active_window(self):
        v = self.root_property("_NET_ACTIVE_WINDOW")
        m = re.search(r"0x[0-9a-f]+", v or "")
        return int(m.group(0), 16) if m else 0

    def frame_extents(self, wid):
        """Left, right, top and bottom of the frame the window manager put round a window."""
        v = self.prop(hex(wid), "_NET_FRAME_EXTENTS")
        if not v or "," not in v:
            return None
        return tuple(int(n) for n in v.split(","))

    def window_states(self, wid):
        return self.prop(hex(wid), "_NET_WM_STATE") or ""

    def geometry(self, wid):
        """The client area in desktop coordinates, and whether the window is viewable."""
        out = self.run("xwininfo", "-id", hex(wid), check=False)

        def field(name):
            m = re.search(name + r":\s*(-?\d+)", out)
            return int(m.group(1)) if m else None

        if "Map State" not in out:
            return None
        return Geometry(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                        field("Width"), field("Height"), "IsViewable" in out)

    def frame_rect(self, wid):
        """The window's rectangle with its frame: the client grown by _NET_FRAME_EXTENTS."""
        g = self.geometry(wid)
        ext = self.frame_extents(wid)
        if g is None or ext is None:
            return None
        left, right, top, bottom = ext
        return (g.x - left, g.y - top, g.width + left + right, g.height + top + bottom)

    def windows(self, wm_class=None):
        """(id, title) of every top-level client window, mapped or not."""
        out = self.run("xwininfo", "-root", "-tree", check=False)
        found = []
        for line in out.splitlines():
            m = TREE_LINE.match(line)
            if not m or m.group(2) is None:
                continue
            classes = re.findall(r'"([^"]*)"', m.group(3))
            if wm_class and wm_class not in classes:
                continue
            found.append((int(m.group(1), 16), m.group(2)))
        return found

    def viewable_ids(self, wm_class):
        out = self.run("xdotool", "search", "--onlyvisible", "--class", f"^{re.escape(wm_class)}$", check=False)
        return {int(n) for n in out.split()}

    def managed_windows(self, wm_class):
        """(id, title) of every window of this class the window manager manages, in the order
        of its client list."""
        ids = dict(self.windows(wm_class))
        listed = self.root_property("_NET_CLIENT_LIST") or ""
        return [(w, ids[w]) for w in (int(x, 16) for x in re.findall(r"0x[0-9a-f]+", listed)) if w in ids]

    def find_windows(self, title, wm_class):
        """Viewable windows with this exact title."""
        shown = self.viewable_ids(wm_class)
        return [w for w, name in self.windows(wm_class) if name == title and w in shown]

    def wait_window(self, title, wm_class, timeout=10):
        """The id of a viewable window with this exact title, waiting for it to appear."""

        def probe():
            ids = self.find_windows(title, wm_class)
            return ids[0] if ids else None

        return wait_until(probe, timeout, f'a window titled "{title}"')

    def wait_viewable(self, wid, viewable, timeout=5, what=None):
        def probe():
            g = self.geometry(wid)
            return (g is not None and g.viewable) == viewable

        wait_until(probe, timeout, what or f"window {hex(wid)} to be {'mapped' if viewable else 'unmapped'}")

    def viewable_windows(self, wm_class):
        shown = self.viewable_ids(wm_class)
        return [(w, n) for w, n in self.windows(wm_class) if w in shown]

    # Real input through the X server.

    # No --sync: the X server handles the motion before the button anyway, and xdotool's
    # --sync waits for a movement that never comes when the pointer is already there.
    def move(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    # The button is held for 10 ms, as by a quick hand. xdotool's own "click" sends the
    # release in the same millisecond as the press, and such a pair was seen to reach the
    # program as press, release and the same press again under Xvfb with a click-to-focus
    # window manager: the toolkit then holds the button down and the next click is lost.
    def click(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y), "mousedown", "1", "sleep", "0.01", "mouseup", "1")

    def click_in(self, wid, x, y):
        """Clicks at a point of a window's client area."""
        g = self.geometry(wid)
        if g is None:
            raise AssertionError(f"window {hex(wid)} is gone")
        self.click(g.x + x, g.y + y)

    def key(self, keys):
        self.run("xdotool", "key", "--clearmodifiers", keys)

    def activate(self, wid):
        """Brings a window to the front the way a pager or the task switcher does."""
        self.run("wmctrl", "-i", "-a", hex(wid))

    # Pictures.

    def screenshot(self, region=None):
        blob = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True).stdout
        img = Image.from_ppm(blob)
        if region:
            img = img.crop(*region)
        return img

    def settle(self, region, timeout=5, pause=0.25):
        """A picture of the region once it stopped changing (two equal pictures in a row)."""
        prev = self.screenshot(region)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(pause)
            cur = self.screenshot(region)
            if cur.difference(prev, tolerance=8) == 0.0:
                return cur
            prev = cur
        return prev


class ClientListSpy:
    """Records the window manager's list of managed (mapped) windows as it changes. Changes
    in quick succession may reach it as one, so it tells when a window was first listed,
    not every brief hide (WindowEvents does that)."""

    def __init__(self, desktop):
        self.changes = []  # (monotonic time, tuple of ids)
        self.lock = threading.Lock()
        self.proc = subprocess.Popen(["xprop", "-root", "-spy", "_NET_CLIENT_LIST"], env=desktop.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.proc.stdout:
            ids = tuple(int(x, 16) for x in re.findall(r"0x[0-9a-f]+", line))
            with self.lock:
                self.changes.append((time.monotonic(), ids))

    def history(self):
        with self.lock:
            return list(self.changes)

    def first_seen(self, wid, since=0.0):
        for t, ids in self.history():
            if t >= since and wid in ids:
                return t
        return None

    def ever_listed(self):
        seen = set()
        for _, ids in self.history():
            seen.update(ids)
        return seen

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


class WindowEvents:
    """Structure events of one window (map, unmap, configure) as they come, none coalesced:
    a window hidden and shown again within a few milliseconds still leaves both."""

    def __init__(self, desktop, wid):
        self.events = []  # (monotonic time, event name)
        self.lock = threading.Lock()
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-id", hex(wid), "-event", "structure",
                                      "-event", "property"], env=desktop.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        # Ready once xev reports a property change of our own making.
        deadline = time.monotonic() + 5
        while not any(n == "PropertyNotify" for _, n in self.history()):
            desktop.run("xprop", "-id", hex(wid), "-f", "_E2E_PING", "8s", "-set", "_E2E_PING", "1")
            if time.monotonic() > deadline:
                raise RuntimeError("xev did not start listening")
            time.sleep(0.05)

    def _read(self):
        for line in self.proc.stdout:
            m = re.match(r"^(\w+) event, serial", line)
            if m:
                with self.lock:
                    self.events.append((time.monotonic(), m.group(1)))

    def history(self):
        with self.lock:
            return list(self.events)

    def first(self, name, since):
        return next((t for t, n in self.history() if n == name and t >= since), None)

    def wait(self, name, since, timeout, what):
        return wait_until(lambda: self.first(name, since), timeout, what)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


# ---- the program


class SessionBus:
    """A D-Bus session bus of our own, and with `accessibility` the AT-SPI bus launched on it."""

    ACCESSIBILITY_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

    def __init__(self, env, accessibility=False):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                       start_new_session=True)
        self.address = self.daemon.stdout.readline().strip()
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=self.address)
        self.procs = [self.daemon]
        if accessibility:
            self.procs.insert(0, subprocess.Popen([self.ACCESSIBILITY_LAUNCHER, "--launch-immediately"],
                                                  env=self.env, stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL, start_new_session=True))

    def call(self, *args):
        """gdbus call on this bus: the reply as gdbus prints it, or None when the call failed."""
        r = subprocess.run(["gdbus", "call", "--session", *args], env=self.env, capture_output=True, text=True,
                           timeout=10)
        return r.stdout.strip() if r.returncode == 0 else None

    def stop(self):
        for p in self.procs:
            end_process(p)


def copy_content(source, parent):
    """A private copy of the content folder, in a folder whose name has a blank and Cyrillic."""
    root = os.path.join(parent, "учебник 3D")
    try:
        shutil.copytree(source, root, copy_function=os.link)
    except OSError:
        shutil.rmtree(root, ignore_errors=True)
        shutil.copytree(source, root)
    return root


class Program:
    def __init__(self, desktop, exe, content_root, workdir, extra_env=None, wrapper=None):
        self.desktop, self.exe, self.root, self.workdir = desktop, exe, content_root, workdir
        self.wrapper = list(wrapper or [])
        home = os.path.join(workdir, "home")
        runtime = os.path.join(workdir, "runtime")
        for d in (home, runtime):
            os.makedirs(d, exist_ok=True)
        os.chmod(runtime, 0o700)
        self.env = dict(desktop.env, HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        QT_QPA_PLATFORM="xcb")
        for var in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "SESSION_MANAGER"):
            self.env.pop(var, None)
        self.env.update(extra_env or {})
        self.log_path = os.path.join(workdir, "program.log")
        self.proc = None

    def start(self):
        self.log = open(self.log_path, "wb")
        self.started = time.monotonic()
        # A session of its own, so every helper process it starts can be found afterwards.
        self.proc = subprocess.Popen(self.wrapper + [self.exe], cwd=self.root, env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        return self

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout):
        """The exit code, or None if the program is still running after `timeout` seconds."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def leftovers(self):
        return session_processes(self.pid)

    def kill(self):
        """Ends whatever is left of the program's session (used only to clean up)."""
        if self.proc is None:
            return
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for pid, _ in session_processes(self.pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        self.log.close()


# ---- a small runner: named cases, a record of failures with screenshots


class Run:
    """One test script's run: its desktop, its program and its cases."""

    def __init__(self, name, description="", options=None):
        # `options`: a test's own argument parser (made with add_help=False), listed by --help.
        parser = argparse.ArgumentParser(description=description, parents=[options] if options else [])
        parser.add_argument("--size", default="1024x768")
        parser.add_argument("--program", required=True)
        parser.add_argument("--content", required=True)
        parser.add_argument("--artifacts", required=True, help="folder for pictures of failures")
        parser.add_argument("--keep", action="store_true", help="keep pictures of passing runs too")
        parser.add_argument("--dpi", type=int, default=96, help="the display's logical resolution")
        parser.add_argument("--layout", choices=sorted(DESKTOPS), default="openbox",
                            help="the desktop's panels and title bars")
        self.args, self.extra = parser.parse_known_args()
        # The program starts in its content folder: paths given relative to here must hold there.
        for option in ("program", "content", "artifacts"):
            setattr(self.args, option, os.path.abspath(getattr(self.args, option)))
        self.width, self.height = (int(n) for n in self.args.size.split("x"))
        self.name = f"{name}-{self.args.size}"
        if self.args.dpi != 96:
            self.name += f"-{self.args.dpi}dpi"
        if self.args.layout != "openbox":
            self.name += f"-{self.args.layout}"
        Scaling.for_program(self.args.program)
        self.scale = wide_screen_scale(self.width, self.height)
        self.tmp = tempfile.mkdtemp(prefix=f"e2e-{name}-")
        self.passed, self.failed, self.skipped = [], [], []
        self.shots = 0
        # Pictures of an earlier run of this test would only mislead.
        if os.path.isdir(self.args.artifacts):
            for f in os.listdir(self.args.artifacts):
                if f.startswith(self.name + "-"):
                    try:
                        os.remove(os.path.join(self.args.artifacts, f))
                    except FileNotFoundError:
                        pass
        self.desktop = Desktop(self.width, self.height, self.tmp, dpi=self.args.dpi, kind=self.args.layout)
        self.program = None
        self.spy = None

    def __enter__(self):
        self.desktop.start()
        self.spy = ClientListSpy(self.desktop)
        self.content = copy_content(self.args.content, self.tmp)
        return self

    def start_program(self, extra_env=None, wrapper=None):
        """`wrapper` is a command line the program's is appended to, run in its place."""
        self.program = Program(self.desktop, self.args.program, self.content, self.tmp, extra_env, wrapper).start()
        return self.program

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and not issubclass(exc_type, KeyboardInterrupt):
            self._record_failure("setup", exc, "".join(traceback.format_exception(exc_type, exc, tb)))
        try:
            if self.program:
                self.program.kill()
            if self.spy:
                self.spy.stop()
            if self.failed and self.program:
                self._keep_file(self.program.log_path, "program.log")
        finally:
            self.desktop.stop()
            shutil.rmtree(self.tmp, ignore_errors=True)
        self.report()
        return True

    def screenshot_to_artifacts(self, label, region=None):
        os.makedirs(self.args.artifacts, exist_ok=True)
        self.shots += 1
        safe = re.sub(r"[^\w.-]+", "_", label)
        path = os.path.join(self.args.artifacts, f"{self.name}-{self.shots:02d}-{safe}.png")
        try:
            self.desktop.screenshot(region).save(path)
        except Exception as e:  # a display that is gone leaves no picture
            return f"(no screenshot: {e})"
        return path

    def keep(self, image, label):
        """With --keep, a picture of a state worth looking at, kept in the artifacts folder."""
        if self.args.keep:
            os.makedirs(self.args.artifacts, exist_ok=True)
            self.shots += 1
            safe = re.sub(r"[^\w.-]+", "_", label)
            image.save(os.path.join(self.args.artifacts, f"{self.name}-{self.shots:02d}-{safe}.png"))

    def _keep_file(self, path, label):
        os.makedirs(self.args.artifacts, exist_ok=True)
        if os.path.exists(path):
            shutil.copy(path, os.path.join(self.args.artifacts, f"{self.name}-{label}"))

    def _record_failure(self, case, exc, detail=None):
        where = self.screenshot_to_artifacts(case)
        self.failed.append(case)
        print(f"FAIL {case}: {exc}\n     screenshot: {where}", flush=True)
        if detail and not isinstance(exc, AssertionError):
            print(detail, flush=True)

    def case(self, name):
        return _Case(self, name)

    def skip(self, name, why):
        self.skipped.append(name)
        print(f"SKIP {name}: {why}", flush=True)

    def report(self):
        print(f"{self.name}: {len(self.passed)} passed, {len(self.failed)} failed, "
              f"{len(self.skipped)} skipped", flush=True)

    def exit_code(self):
        return 1 if self.failed or not self.passed else 0


class _Case:
    def __init__(self, run, name):
        self.run, self.name = run, name

    def __enter__(self):
        self.t0 = time.monotonic()
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is None:
            self.run.passed.append(self.name)
            print(f"ok   {self.name} ({time.monotonic() - self.t0:.1f} s)", flush=True)
            return False
        if issubclass(exc_type, KeyboardInterrupt):
            return False
        self.run._record_failure(self.name, exc, "".join(traceback.format_exception(exc_type, exc, tb)))
        return True  # the next case goes on


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main(body, name, description="", options=None):
    """Runs `body(run)` on a fresh desktop and exits with the suite's verdict."""
    run = Run(name, description, options)
    with run:
        body(run)
    sys.exit(run.exit_code())
