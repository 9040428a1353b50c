#!/usr/bin/env python3
"""Measures the textbook against what the same machine does with the same toolkit, in one
run, as ratios: start-up, memory, switching screens, idle CPU and video playback.

Driven by benchmarks/run.sh, which finds the programs; everything here uses the standard
library, the X libraries through ctypes (for exact event times and screen reads), /proc,
Xvfb, openbox and xdotool. The display and the reading of /proc are the tests' own
(tests/support/display.py and processes.py)."""

import argparse
import ctypes
import ctypes.util
import datetime
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))

from display import VirtualDisplay  # noqa: E402
from processes import OWN_MEMORY, PSS, memory_kib, process_tree, stat_fields  # noqa: E402

MENU_TITLE = 'Электронный учебник по дисциплине "3D Графика и анимация"'
SPLASH_SIZE = (705, 373)
PANEL_SIZE = (817, 585)
# The 21 documents of the viewers and the theses' opening page.
PAGES = ["4.htm", "Unix.htm", "2lab.htm", "lab1.htm", "Porolnaya zachita.htm",
         "Pravila zachity.htm", "lab2.htm", "lab4.htm"] + [f"lab{n}.htm" for n in range(5, 16)] + \
        ["ukaz.htm", "3.htm", "Str.Vzl.htm"]
# Main menu captions (design box on the menu's client area) and the screen each opens.
SWITCH_TARGETS = [
    ("Лабораторная работа № 5", (432, 307, 181, 18), "Лабораторная работа №5"),
    ("Тезисы лекций", (82, 174, 169, 33), "Тезисы лекций"),
    ("Лабораторная работа №1", (431, 174, 176, 18), "Лабораторная работа №1"),
    ("Лабораторная работа № 12", (432, 532, 189, 18), "Лабораторная работа №12"),
    ("Методические указания", (324, 663, 407, 22), "Методические указания по изучению дисциплины"),
]
# Every screen a main menu caption opens: the caption's design box and the screen's title.
EVERY_SCREEN = [
    ((82, 174, 169, 33), "Тезисы лекций"), ((106, 240, 127, 33), "Видеоуроки"),
    ((92, 316, 145, 33), "Презентации"), ((431, 174, 176, 18), "Лабораторная работа №1"),
    ((432, 208, 176, 18), "Лабораторная работа №2"), ((432, 243, 176, 18), "Лабораторная работа №3"),
    ((432, 277, 181, 18), "Лабораторная работа №4"), ((432, 307, 181, 18), "Лабораторная работа №5"),
    ((432, 339, 181, 18), "Лабораторная работа №6"), ((432, 372, 181, 18), "Лабораторная работа №7"),
    ((432, 403, 181, 18), "Лабораторная работа №8"), ((432, 436, 181, 18), "Лабораторная раюота №9"),
    ((432, 468, 189, 18), "Лабораторная работа №10"), ((432, 500, 189, 18), "Лабораторная работа №11"),
    ((432, 532, 189, 18), "Лабораторная работа №12"), ((432, 564, 189, 18), "Лабораторная работа №13"),
    ((432, 596, 189, 18), "Лабораторная работа №14"), ((432, 629, 189, 18), "Лабораторная работа №15"),
    ((758, 211, 176, 18), "Лабораторная работа №2"), ((758, 244, 176, 18), "Лабораторная работа №3"),
    ((757, 276, 176, 18), "Лабораторная работа №4"), ((758, 311, 176, 18), "Лабораторная работа №5"),
    ((761, 346, 176, 18), "Лабораторная работа №6"),
    ((324, 663, 407, 22), "Методические указания по изучению дисциплины"),
]
MEMORY_SIZES = ("1024x768", "1920x1080")
# A screen hidden 1.5 s gives back its drawing memory: the round trips to such screens wait
# on the menu longer than that.
RESTED_PAUSE = 3.0
BACK_POINT = (425 + 30, 5 + 12)  # on a viewer's client area: its back-button picture
VIDEO_CAPTION = (106, 240, 127, 33)  # "Видеоуроки" on the menu
VIDEO5_CAPTION = (56, 295, 67, 25)  # "Видео 5" on the video lessons screen
PANEL_BOX = (197, 57, 817, 585)
VIDEO_BACK = (425 + 30, 13 + 12)  # the video lessons screen's back button
# "Видео 1" to "Видео 3" on the video lessons screen.
VIDEO_CAPTIONS = [(56, 72, 67, 25), (56, 127, 67, 25), (56, 183, 67, 25)]
# "Тема 1" to "Тема 5" on the lecture theses screen.
TOPIC_CAPTIONS = [(52, 62, 86, 33), (48, 118, 86, 33), (51, 176, 86, 33), (50, 239, 86, 33),
                  (50, 298, 86, 33)]
# Words of the sample course typed into the search of the whole textbook (Latin: the display's
# keyboard map has them).
SEARCHES = ["3D", "OpenGL", "RGB", "VRML", "HTML", "Windows", "NURBS", "max", "Maya", "web"]
# Screens without a browser view: nothing to scroll.
NO_PAGE = {"Видеоуроки", "Презентации", "Об Авторе"}
HD = (1920, 1080)


def mul_div(a, b, c):
    """Nearest integer of a * b / c, halves away from zero."""
    q, r = divmod(abs(a * b), c)
    if 2 * r >= c:
        q += 1
    return q if (a * b >= 0) else -q


SCALING_TOOL = None  # the build's textbook3d-scaling (--scaling)


def wide_screen_scale(width, height):
    """The percentage the scaling screens are enlarged by at 96 dpi, as the program works it
    out (its CappedWideScreenScale, asked of the build's tests/textbook3d-scaling); 100 when
    not enlarged."""
    out = subprocess.run([SCALING_TOOL], input=f"scale {width} {height} 13\n", capture_output=True,
                         text=True, check=True).stdout
    return int(out.split()[0])


def log(*a):
    print(*a, file=sys.stderr, flush=True)


# --- X through ctypes --------------------------------------------------------------------

class _Funcs(ctypes.Structure):
    _fields_ = [(n, ctypes.c_void_p) for n in
                ("create_image", "destroy_image", "get_pixel", "put_pixel", "sub_image", "add_pixel")]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p), ("f", _Funcs)]


class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", _MapEvent), ("pad", ctypes.c_long * 24)]


MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
Z_PIXMAP = 2


class X:
    """One display: screen reads and synthetic clicks on one connection, window-map
    notices of the root window on another, each stamped when it arrives."""

    def __init__(self, display):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.tst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        L = self.lib
        L.XOpenDisplay.restype = ctypes.c_void_p
        L.XOpenDisplay.argtypes = [ctypes.c_char_p]
        L.XDefaultRootWindow.restype = ctypes.c_ulong
        L.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        L.XGetImage.restype = ctypes.POINTER(_XImage)
        L.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        L.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        L.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        L.XFlush.argtypes = [ctypes.c_void_p]
        L.XPending.argtypes = [ctypes.c_void_p]
        L.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
        L.XConnectionNumber.argtypes = [ctypes.c_void_p]
        L.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.POINTER(ctypes.c_ulong)] + [ctypes.POINTER(ctypes.c_int)] * 2 + \
            [ctypes.POINTER(ctypes.c_uint)] * 4
        L.XSetErrorHandler.restype = ctypes.c_void_p
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        L.XSetErrorHandler(self._handler)  # a window gone meanwhile is no failure
        self.tst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_int, ctypes.c_ulong]
        self.tst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                  ctypes.c_ulong]
        self.d = L.XOpenDisplay(display.encode())
        self.ev = L.XOpenDisplay(display.encode())
        if not self.d or not self.ev:
            raise RuntimeError(f"cannot open display {display}")
        self.root = L.XDefaultRootWindow(self.d)
        L.XSelectInput(self.ev, L.XDefaultRootWindow(self.ev), SUBSTRUCTURE_NOTIFY_MASK)
        L.XSync(self.ev, 0)
        self.fd = L.XConnectionNumber(self.ev)

    def grab(self, box):
        x, y, w, h = box
        img = self.lib.XGetImage(self.d, self.root, x, y, w, h, ctypes.c_ulong(-1).value, Z_PIXMAP)
        if not img:
            return b""
        im = img.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_XImage))(im.f.destroy_image)(img)
        return data

    def move(self, x, y):
        self.tst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.lib.XSync(self.d, 0)

    def click(self, x, y):
        """Moves there, lets hover settle, clicks; returns the time the click was sent."""
        self.move(x, y)
        time.sleep(0.05)
        t = time.monotonic()
        self.tst.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.tst.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.lib.XFlush(self.d)
        return t

    def geometry(self, win):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, b, dep = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not self.lib.XGetGeometry(self.d, win, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                     ctypes.byref(w), ctypes.byref(h), ctypes.byref(b), ctypes.byref(dep)):
            return None
        return x.value, y.value, w.value, h.value

    def drain(self):
        ev = _XEvent()
        while self.lib.XPending(self.ev):
            self.lib.XNextEvent(self.ev, ctypes.byref(ev))

    def wait_map(self, deadline, accept=lambda win: True):
        """The arrival time and window of the next top-level map accepted, or (None, None)."""
        ev = _XEvent()
        while True:
            while self.lib.XPending(self.ev):
                self.lib.XNextEvent(self.ev, ctypes.byref(ev))
                if ev.type == MAP_NOTIFY and not ev.xmap.override_redirect:
                    t = time.monotonic()
                    if accept(ev.xmap.window):
                        return t, ev.xmap.window
            left = deadline - time.monotonic()
            if left <= 0:
                return None, None
            select.select([self.fd], [], [], min(left, 0.05))


# --- displays ----------------------------------------------------------------------------

class Display(VirtualDisplay):
    """A private display of tests/support/display.py, the one the tests use, with openbox on
    it and no panel: the work area is the whole screen."""

    def __init__(self, tmp, size="1024x768"):
        width, height = (int(n) for n in size.split("x"))
        env = dict(os.environ)
        for k in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            env.pop(k, None)
        super().__init__(width, height, tempfile.mkdtemp(prefix=f"display-{size}-", dir=tmp), env=env)
        self.size = size
        self.start()
        self.name = self.display
        self.x = X(self.name)

    def close(self):
        self.stop()

    def find(self, title, timeout=30.0, visible=True, must=True):
        """The X window ids whose title is exactly `title`."""
        deadline = time.monotonic() + timeout
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + \
               ["--name", "^" + _regex(title) + "$"]
        while True:
            out = subprocess.run(args, env=self.env, capture_output=True, text=True).stdout.split()
            if out:
                return [int(w) for w in out]
            if time.monotonic() > deadline:
                if not must:
                    return []
                raise RuntimeError(f"no window titled {title!r}")
            time.sleep(0.1)

    def origin(self, win):
        """The absolute position and size of a window's own (client) area."""
        out = subprocess.run(["xwininfo", "-id", str(win)], env=self.env, capture_output=True,
                             text=True).stdout
        v = {}
        for line in out.splitlines():
            k, _, val = line.strip().partition(":")
            v[k] = val.strip()
        return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]),
                int(v["Width"]), int(v["Height"]))


def _regex(s):
    return "".join("\\" + c if c in r".^$*+?()[]{}|\\" else c for c in s)


# --- processes ---------------------------------------------------------------------------

def memory_mib(tree, samples=5, gap=0.5):
    """The tree's PSS and its anonymous part, each the median of a few samples.

    The file-backed part of PSS (the engine's 150 MB library above all) is divided among
    every process on the machine that maps the same file, so it drops while anybody else
    runs a web engine; the anonymous part (OWN_MEMORY: Pss_Anon + Pss_Shmem, and SwapPss
    of what is swapped out) is the tree's own, as the reliability tests count it."""
    pss, anon, count = [], [], []
    for i in range(samples):
        if i:
            time.sleep(gap)
        pids = tree()
        pss.append(memory_kib(pids, PSS) / 1024)
        anon.append(memory_kib(pids, OWN_MEMORY) / 1024)
        count.append(len(pids))
    return statistics.median(pss), statistics.median(anon), max(count)


TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pids):
    total = 0
    for p in pids:
        st = stat_fields(p)
        if st:
            total += int(st[11]) + int(st[12])
    return total / TICK


def wait_quiet(tree, settle=3.0, window=1.0, limit=0.03, timeout=40.0):
    """Waits `settle` seconds, then until the tree used under `limit` of one core over the
    last `window` seconds. Returns the seconds waited in all."""
    t0 = time.monotonic()
    time.sleep(settle)
    samples = [(time.monotonic(), cpu_seconds(tree()))]
    while time.monotonic() - t0 < timeout:
        time.sleep(0.25)
        samples.append((time.monotonic(), cpu_seconds(tree())))
        old = [s for s in samples if samples[-1][0] - s[0] >= window]
        if old:
            t, c = old[-1]
            if (samples[-1][1] - c) / (samples[-1][0] - t) < limit:
                break
    return time.monotonic() - t0


class Program:
    """A program started on a display, ended with its whole process tree."""

    def __init__(self, disp, argv, cwd=None, tag=None, env=None):
        self.tag = tag
        e = dict(disp.env)
        e.update(env or {})
        self.t_start = time.monotonic()
        self.proc = subprocess.Popen(argv, cwd=cwd, env=e, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)

    def tree(self):
        return process_tree(self.proc.pid, self.tag)

    def stop(self):
        pids = self.tree()
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                pass
        for p in pids:
            try:
                os.kill(p, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            pass


# --- the measurements --------------------------------------------------------------------

class Bench:
    def __init__(self, args):
        self.a = args
        self.tmp = tempfile.mkdtemp(prefix="textbook-bench-")
        self.disp = Display(self.tmp)
        self.x = self.disp.x
        self.content = self.make_content()
        self.results = {}

    def close(self):
        self.disp.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def make_content(self):
        """A content root like the given one whose clip 5 is long enough to measure."""
        root = os.path.join(self.tmp, "content")
        os.makedirs(os.path.join(root, "Video"))
        for d in ("1", "Present"):
            os.symlink(os.path.join(self.a.content, d), os.path.join(root, d))
        src = os.path.join(self.a.content, "Video")
        for f in os.listdir(src):
            if f != "5.avi":
                os.symlink(os.path.join(src, f), os.path.join(root, "Video", f))
        clip = os.path.join(root, "Video", "5.avi")
        loops = max(1, int(self.a.video_seconds / 5) + 1)
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                        "-stream_loop", str(loops), "-i", os.path.join(src, "5.avi"),
                        "-t", str(self.a.video_seconds + 6), "-s", "640x480", "-r", "25",
                        "-c:v", "mpeg4", "-vtag", "XVID", "-q:v", "4",
                        "-c:a", "libmp3lame", "-b:a", "96k", clip], check=True)
        self.clip = clip
        return root

    # Programs.

    def textbook(self):
        return Program(self.disp, [self.a.textbook], cwd=self.content, env=self.a.env)

    def textbook_menu(self):
        """Starts the textbook and waits for the main menu; returns the program and the
        menu's client area."""
        p = self.textbook()
        win = self.disp.find(MENU_TITLE, timeout=60)[0]
        return p, win

    def menu_client(self, win):
        """The absolute origin of the main menu's client area, under its menu bar."""
        x, y, w, h = self.disp.origin(win)
        # The bar is a flat strip; the backdrop starts at the first row of another colour.
        deadline = time.monotonic() + 10
        while True:
            col = [self.x.grab((x + w - 3, y + r, 1, 1)) for r in range(0, 60)]
            bar = col[2]
            h_bar = next((r for r in range(3, 60) if col[r] != bar), None)
            if h_bar and 10 <= h_bar < 60:
                return x, y + h_bar
            if time.monotonic() > deadline:
                raise RuntimeError("cannot find the main menu's menu bar")
            time.sleep(0.2)

    # 1. Start-up.

    def startup_once(self, argv, cwd, env=None, cold=False):
        if cold:
            self.evict(argv[0])
        self.x.drain()
        accept = lambda w: (g := self.x.geometry(w)) is not None and g[2] >= SPLASH_SIZE[0] - 2 \
            and g[3] >= SPLASH_SIZE[1] - 2
        p = Program(self.disp, argv, cwd=cwd, env=env)
        t, _ = self.x.wait_map(p.t_start + 60, accept)
        p.stop()
        time.sleep(0.3)
        if t is None:
            raise RuntimeError(f"{argv[0]} mapped no window of the splash screen's size")
        return (t - p.t_start) * 1000

    def evict(self, program):
        """Drops the program's and the toolkit's files (the web engine above all) from the page
        cache, as after a reboot. Pages that another running process maps stay."""
        paths = [program] + self.own_libraries(program)
        for d, prefixes in (("/usr/lib/x86_64-linux-gnu", ("libQt6",)),
                            ("/usr/lib/qt6/libexec", ("QtWebEngineProcess",)),
                            ("/usr/share/qt6/resources", ("",)),
                            ("/usr/share/qt6/translations/qtwebengine_locales", ("",)),
                            ("/usr/lib/x86_64-linux-gnu/qt6/plugins", ("",))):
            if os.path.isdir(d):
                paths += [os.path.join(d, f) for f in os.listdir(d) if f.startswith(prefixes)]
        subprocess.run(["vmtouch", "-q", "-e"] + paths, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    @staticmethod
    def own_libraries(program):
        """The libraries the program brings with it: those it links that lie outside the
        system's folders, and the modules next to it (the textbook's screens module)."""
        out = []
        try:
            ldd = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
        except OSError:
            ldd = ""
        for line in ldd.splitlines():
            parts = line.split("=>")
            if len(parts) == 2:
                path = parts[1].split("(")[0].strip()
                if path.startswith("/") and not path.startswith(("/lib/", "/usr/lib/")):
                    out.append(path)
        here = os.path.dirname(os.path.abspath(program))
        out += [os.path.join(here, f) for f in os.listdir(here) if f.endswith(".so")]
        return out

    def startup(self):
        log("start-up ...")
        page = os.path.join(self.a.content, "1", "lab5.htm")
        rows = {"warm": ([], [], []), "cold": ([], [], [])}
        for i in range(self.a.runs_startup):
            for kind in ("warm", "cold"):
                prog, floor, web = rows[kind]
                cold = kind == "cold"
                floor.append(self.startup_once([self.a.floor], self.tmp, cold=cold))
                web.append(self.startup_once([self.a.webview, page], self.tmp, cold=cold))
                prog.append(self.startup_once([self.a.textbook], self.content, self.a.env, cold=cold))
                log(f"  run {i + 1} {kind}: textbook {prog[-1]:.0f} ms, floor {floor[-1]:.0f} ms, "
                    f"web view {web[-1]:.0f} ms")
        self.results["startup"] = rows

    # Wake-ups of the main thread with the main menu up and no input.

    @staticmethod
    def switches(pid):
        n = 0
        try:
            with open(f"/proc/{pid}/task/{pid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        n += int(line.split()[1])
        except OSError:
            return None
        return n

    def wakeups_of(self, p, seconds):
        c0, t0 = self.switches(p.proc.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = self.switches(p.proc.pid), time.monotonic()
        return (c1 - c0) / (t1 - t0)

    def wakeups(self):
        log("wake-ups ...")
        prog, floor = [], []
        for i in range(self.a.runs_memory):
            p, _ = self.textbook_menu()
            try:
                wait_quiet(p.tree)
                prog.append(self.wakeups_of(p, self.a.wakeup_seconds))
            finally:
                p.stop()
            f = Program(self.disp, [self.a.floor], cwd=self.tmp)
            try:
                self.disp.find("bench-floor")
                time.sleep(2.0)
                floor.append(self.wakeups_of(f, self.a.wakeup_seconds))
            finally:
                f.stop()
            log(f"  run {i + 1}: textbook {prog[-1]:.1f}/s, floor {floor[-1]:.1f}/s")
            time.sleep(0.5)
        self.results["wakeups"] = (prog, floor)

    # 2 and 4. Idle CPU from the hand-over on, then memory with everything loaded.

    def idle_then_memory(self, p, seconds, t_from):
        """CPU of the tree over `seconds` from `t_from` (and over their second half), then
        its PSS and process count."""
        c0 = cpu_seconds(p.tree())
        time.sleep(max(0.0, t_from + seconds / 2 - time.monotonic()))
        c_half, t_half = cpu_seconds(p.tree()), time.monotonic()
        time.sleep(max(0.0, t_from + seconds - time.monotonic()))
        c1, t1 = cpu_seconds(p.tree()), time.monotonic()
        pss, anon, count = memory_mib(p.tree)
        return (pss, count, 100 * (c1 - c0) / (t1 - t_from), 100 * (c1 - c_half) / (t1 - t_half), anon)

    def chromium(self):
        profile = tempfile.mkdtemp(prefix="chromium-", dir=self.tmp)
        argv = [self.a.chromium, f"--user-data-dir={profile}", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-default-browser-check", "--password-store=basic", "--window-size=1024,768"]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")
        argv += ["file://" + os.path.join(self.a.content, "1", pg).replace(" ", "%20") for pg in PAGES]
        return Program(self.disp, argv, cwd=self.tmp, tag=profile)

    def memory_idle(self):
        log("idle and memory ...")
        rows = {"textbook": [], "webview": [], "chromium": []}
        page = os.path.join(self.a.content, "1", "lab5.htm")
        for i in range(self.a.runs_memory):
            p, _ = self.textbook_menu()
            try:
                rows["textbook"].append(self.idle_then_memory(p, self.a.idle_seconds, time.monotonic()))
            finally:
                p.stop()
            p = Program(self.disp, [self.a.webview, page], cwd=self.tmp)
            try:
                self.disp.find("bench-webview page")
                wait_quiet(p.tree)
                rows["webview"].append(self.idle_then_memory(p, self.a.idle_seconds_anchor, time.monotonic()))
            finally:
                p.stop()
            p = self.chromium()
            try:
                wait_quiet(p.tree, settle=5.0)
                pss, anon, count = memory_mib(p.tree)
                rows["chromium"].append((pss, count, anon))
            finally:
                p.stop()
            log("  run %d: textbook %.0f MiB in %d processes, idle %.2f %% (%.2f %% in the second half); "
                "webview %.0f MiB in %d, idle %.2f %%; chromium %.0f MiB in %d" % (
                    i + 1, *rows["textbook"][-1][:4], *rows["webview"][-1][:3], *rows["chromium"][-1][:2]))
            time.sleep(0.5)
        self.results["memory"] = rows

    # Memory after every screen was shown and hidden once, against right after start-up.

    def show_every_screen(self, disp, x, p, win):
        """Opens every screen from the main menu, each hidden again by its close box."""
        width, height = (int(v) for v in disp.size.split("x"))
        m = wide_screen_scale(width, height)
        cx, cy = self.menu_client_on(disp, x, win)
        wx, wy, _, _ = disp.origin(win)
        targets = [((cx + mul_div(b[0], m, 100) + 6, cy + mul_div(b[1], m, 100) + min(mul_div(b[3], m, 100) // 2, 8)),
                    t) for b, t in EVERY_SCREEN]
        targets.append(((wx + 30, wy + (cy - wy) // 2), "Об Авторе"))
        for (px, py), title in targets:
            if py >= height:
                continue  # below what the menu shows at this size
            subprocess.run(["wmctrl", "-i", "-a", str(win)], env=disp.env)
            time.sleep(0.2)
            x.click(px, py)
            w = disp.find(title, timeout=20)[0]
            time.sleep(1.0)  # drawn
            subprocess.run(["wmctrl", "-i", "-c", str(w)], env=disp.env)
            deadline = time.monotonic() + 10
            while disp.find(title, timeout=0.1, must=False) and time.monotonic() < deadline:
                time.sleep(0.1)

    def menu_client_on(self, disp, x, win):
        saved = self.disp, self.x
        self.disp, self.x = disp, x
        try:
            return self.menu_client(win)
        finally:
            self.disp, self.x = saved

    def memory_after_use(self):
        log("memory after use ...")
        rows = {}
        for size in MEMORY_SIZES:
            disp = self.disp if size == "1024x768" else Display(self.tmp, size)
            try:
                runs = []
                for i in range(self.a.runs_memory):
                    p = Program(disp, [self.a.textbook], cwd=self.content, env=self.a.env)
                    try:
                        win = disp.find(MENU_TITLE, timeout=60)[0]
                        wait_quiet(p.tree)
                        before = memory_mib(p.tree)
                        self.show_every_screen(disp, disp.x, p, win)
                        wait_quiet(p.tree, settle=5.0)
                        after = memory_mib(p.tree)
                    finally:
                        p.stop()
                    runs.append((before[0], after[0], before[1], after[1]))
                    log(f"  {size} run {i + 1}: PSS {before[0]:.0f} -> {after[0]:.0f} MiB, "
                        f"anonymous {before[1]:.0f} -> {after[1]:.0f} MiB")
                rows[size] = runs
            finally:
                if disp is not self.disp:
                    disp.close()
        self.results["memory_after_use"] = rows

    # The hour's walk: what a student does in a long sitting, three times over.

    def key(self, disp, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30"] + list(keys), env=disp.env)

    def scroll_to_end(self, disp, x, win):
        """Wheels the page under the middle of the screen's view down to its end."""
        wx, wy, ww, wh = disp.origin(win)
        x.move(wx + ww * 2 // 3, wy + wh // 2)
        time.sleep(0.1)
        subprocess.run(["xdotool", "click", "--repeat", "150", "--delay", "8", "5"], env=disp.env)
        time.sleep(0.5)

    def walk_round(self, disp, x, win):
        """Every screen of the main menu; every page scrolled to its end; five lecture topics,
        each scrolled; three clips for 5 s each, left by the back button; ten searches of the
        whole textbook from a document viewer."""
        width, height = (int(v) for v in disp.size.split("x"))
        m = wide_screen_scale(width, height)
        sc = lambda v: mul_div(v, m, 100)
        cx, cy = self.menu_client_on(disp, x, win)
        wx, wy, _, _ = disp.origin(win)
        targets = [((cx + sc(b[0]) + 6, cy + sc(b[1]) + min(sc(b[3]) // 2, 8)), t) for b, t in EVERY_SCREEN]
        targets.append(((wx + 30, wy + (cy - wy) // 2), "Об Авторе"))
        search_done = False
        for (px, py), title in targets:
            if py >= height:
                continue
            subprocess.run(["wmctrl", "-i", "-a", str(win)], env=disp.env)
            time.sleep(0.2)
            x.click(px, py)
            w = disp.find(title, timeout=20)[0]
            time.sleep(1.0)
            ox, oy, _, _ = disp.origin(w)
            at = lambda b: (ox + sc(b[0]) + min(sc(b[2]) // 2, 20), oy + sc(b[1]) + sc(b[3]) // 2)
            if title not in NO_PAGE:
                self.scroll_to_end(disp, x, w)
            if title == "Тезисы лекций":
                for b in TOPIC_CAPTIONS:
                    x.click(*at(b))
                    time.sleep(1.0)
                    self.scroll_to_end(disp, x, w)
            if title == "Видеоуроки":
                for b in VIDEO_CAPTIONS:
                    x.click(*at(b))
                    time.sleep(5.0)
                x.click(ox + sc(VIDEO_BACK[0]), oy + sc(VIDEO_BACK[1]))
            elif title == "Лабораторная работа №1" and not search_done:
                search_done = True
                for word in SEARCHES:
                    x.click(*at((190, 300, 600, 40)))  # into the page, where the keys go
                    self.key(disp, "ctrl+shift+f")
                    time.sleep(0.3)
                    subprocess.run(["xdotool", "type", "--delay", "40", word], env=disp.env)
                    self.key(disp, "Return")
                    time.sleep(1.0)
                    self.key(disp, "Escape")
                    time.sleep(0.3)
            if title != "Видеоуроки":
                subprocess.run(["wmctrl", "-i", "-c", str(w)], env=disp.env)
            deadline = time.monotonic() + 10
            while disp.find(title, timeout=0.1, must=False) and time.monotonic() < deadline:
                time.sleep(0.1)

    def hour_walk(self):
        log("the hour's walk ...")
        rows = {}
        for size in MEMORY_SIZES:
            disp = self.disp if size == "1024x768" else Display(self.tmp, size)
            try:
                p = Program(disp, [self.a.textbook], cwd=self.content, env=self.a.env)
                try:
                    win = disp.find(MENU_TITLE, timeout=60)[0]
                    wait_quiet(p.tree)
                    marks = [memory_mib(p.tree)]
                    log(f"  {size} start: PSS {marks[0][0]:.0f} MiB, anonymous {marks[0][1]:.0f} MiB")
                    for r in range(self.a.walk_rounds):
                        t0 = time.monotonic()
                        self.walk_round(disp, disp.x, win)
                        wait_quiet(p.tree, settle=5.0)
                        marks.append(memory_mib(p.tree))
                        log(f"  {size} round {r + 1} ({time.monotonic() - t0:.0f} s): PSS {marks[-1][0]:.0f} MiB, "
                            f"anonymous {marks[-1][1]:.0f} MiB")
                finally:
                    p.stop()
                rows[size] = [(pss, anon) for pss, anon, _ in marks]
            finally:
                if disp is not self.disp:
                    disp.close()
        self.results["hour_walk"] = rows

    # 3. Switching.

    def wait_region(self, box, ref, deadline):
        while time.monotonic() < deadline:
            if self.x.grab(box) == ref:
                return time.monotonic()
            time.sleep(0.002)
        return None

    def settle(self, box, quiet=1.0, timeout=15.0):
        """The picture of a region once it has stayed the same for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last, since = self.x.grab(box), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            cur = self.x.grab(box)
            if cur != last:
                last, since = cur, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return cur
        return last

    def round_trips(self, targets, count, rows, pause=0.1):
        """Clicks each opener, waits for the target's map and picture, clicks its back
        button and waits for the menu's picture; records (open map, open painted, back).
        `pause` is the time on the menu before the next opener."""
        refs = []
        for opener, title in targets:
            # Warm-up: learn how the region looks on the target and on the menu.
            menu_region = None
            t_click = self.x.click(*opener)
            win = self.disp.find(title, timeout=20)[0]
            ox, oy, _, _ = self.disp.origin(win)
            box = (ox + 20, oy + 60, 400, 120)
            back = (ox + BACK_POINT[0], oy + BACK_POINT[1])
            target_ref = self.settle(box)
            self.x.click(*back)
            time.sleep(0.3)
            menu_region = self.settle(box)
            if menu_region == target_ref:
                raise RuntimeError(f"{title!r} looks like the menu in the region measured")
            refs.append((opener, box, back, target_ref, menu_region))
            del t_click
        for i in range(count):
            opener, box, back, target_ref, menu_ref = refs[i % len(refs)]
            self.x.drain()
            t0 = self.x.click(*opener)
            t_map, _ = self.x.wait_map(t0 + 10)
            t_paint = self.wait_region(box, target_ref, t0 + 10)
            if t_map is None or t_paint is None:
                raise RuntimeError("a screen did not appear within 10 s")
            time.sleep(0.1)
            t1 = self.x.click(*back)
            t_front = self.wait_region(box, menu_ref, t1 + 10)
            if t_front is None:
                raise RuntimeError("the menu did not come back within 10 s")
            rows.append(((t_map - t0) * 1000, (t_paint - t0) * 1000, (t_front - t1) * 1000))
            time.sleep(pause)

    def switching(self):
        log("switching ...")
        prog, anchor, rested = [], [], []
        p, win = self.textbook_menu()
        wait_quiet(p.tree)
        cx, cy = self.menu_client(win)
        targets = [((cx + b[0] + 6, cy + b[1] + min(b[3] // 2, 8)), title) for _, b, title in SWITCH_TARGETS]
        a = None
        try:
            self.round_trips(targets, self.a.round_trips, prog)
            # Screens left hidden long enough to give back their drawing memory first.
            self.round_trips(targets, self.a.rested_trips, rested, pause=RESTED_PAUSE)
        finally:
            p.stop()
        time.sleep(0.5)
        a = Program(self.disp, [self.a.webview, "--switch", os.path.join(self.a.content, "1", "lab5.htm")],
                    cwd=self.tmp)
        try:
            menu = self.disp.find("bench-webview menu")[0]
            wait_quiet(a.tree)
            mx, my, _, _ = self.disp.origin(menu)
            self.round_trips([((mx + 432 + 6, my + 307 + 8), "bench-webview page")], self.a.round_trips, anchor)
        finally:
            a.stop()
        log(f"  textbook: {len(prog)} round trips, anchor: {len(anchor)}")
        self.results["switching"] = (prog, anchor)
        self.results["switching_rested"] = rested

    # 5. Video.

    def playback_cpu(self, p, region):
        """CPU per second of the tree while the clip plays, and whether the picture moved."""
        time.sleep(2.0)
        pids = p.tree()
        c0, t0 = cpu_seconds(pids), time.monotonic()
        frames = set()
        for i in range(1, 6):
            time.sleep(max(0.0, t0 + i * self.a.video_seconds / 5 - 0.1 - time.monotonic()))
            frames.add(hash(self.x.grab(region)))
        time.sleep(max(0.0, t0 + self.a.video_seconds - time.monotonic()))
        c1, t1 = cpu_seconds(p.tree()), time.monotonic()
        return 100 * (c1 - c0) / (t1 - t0), len(frames) > 1

    def video_textbook(self):
        p, win = self.textbook_menu()
        try:
            wait_quiet(p.tree)
            cx, cy = self.menu_client(win)
            self.x.click(cx + VIDEO_CAPTION[0] + 6, cy + VIDEO_CAPTION[1] + 8)
            v = self.disp.find("Видеоуроки", timeout=20)[0]
            time.sleep(1.0)
            vx, vy, _, _ = self.disp.origin(v)
            self.x.click(vx + VIDEO5_CAPTION[0] + 6, vy + VIDEO5_CAPTION[1] + 8)
            region = (vx + PANEL_BOX[0], vy + PANEL_BOX[1], PANEL_BOX[2], PANEL_BOX[3])
            return self.playback_cpu(p, region)
        finally:
            p.stop()

    def video_anchor(self, size=PANEL_SIZE, disp=None):
        """gst-launch-1.0 playbin scaling the clip bilinear to `size` (videoscale's smooth
        method) into an X window of that size."""
        disp = disp or self.disp
        sink = (f"videoconvert ! videoscale method=bilinear ! video/x-raw,width={size[0]},height={size[1]} "
                "! ximagesink")
        p = Program(disp, ["gst-launch-1.0", "-q", "playbin", "uri=file://" + self.clip,
                           f"video-sink={sink}", "audio-sink=autoaudiosink"], cwd=self.tmp)
        saved = self.x
        self.x = disp.x
        try:
            deadline = time.monotonic() + 20
            # The player's own window: a late notice of a window gone meanwhile is no answer.
            t, w = self.x.wait_map(deadline, lambda w: (g := self.x.geometry(w)) is not None and g[2] >= 100)
            g = self.x.geometry(w) if t is not None else None
            if g is None:
                raise RuntimeError("gst-launch-1.0 showed no window")
            region = (g[0], g[1], min(g[2], 400), min(g[3], 300))
            return self.playback_cpu(p, region)
        finally:
            self.x = saved
            p.stop()

    def video_textbook_on(self, disp, whole):
        """The textbook playing clip 5 on `disp`, in the enlarged panel or on the whole display
        (the picture's F key)."""
        width, height = (int(v) for v in disp.size.split("x"))
        m = wide_screen_scale(width, height)
        sc = lambda v: mul_div(v, m, 100)
        saved = self.disp, self.x
        self.disp, self.x = disp, disp.x
        p, win = self.textbook_menu()
        try:
            wait_quiet(p.tree)
            cx, cy = self.menu_client(win)
            self.x.click(cx + sc(VIDEO_CAPTION[0]) + 6, cy + sc(VIDEO_CAPTION[1]) + 8)
            v = self.disp.find("Видеоуроки", timeout=20)[0]
            time.sleep(1.0)
            vx, vy, _, _ = self.disp.origin(v)
            self.x.click(vx + sc(VIDEO5_CAPTION[0]) + 6, vy + sc(VIDEO5_CAPTION[1]) + 8)
            box = [sc(PANEL_BOX[0]), sc(PANEL_BOX[1]), sc(PANEL_BOX[0] + PANEL_BOX[2]) - sc(PANEL_BOX[0]),
                   sc(PANEL_BOX[1] + PANEL_BOX[3]) - sc(PANEL_BOX[1])]
            region = (vx + box[0], vy + box[1], min(box[2], 400), min(box[3], 300))
            if whole:
                time.sleep(1.0)
                self.key(self.disp, "f")
                region = (0, 0, 400, 300)
            return self.playback_cpu(p, region)
        finally:
            p.stop()
            self.disp, self.x = saved

    def video_hd(self):
        """At 1920 x 1080: the enlarged panel and the whole display, each against gst-launch
        scaling smoothly to the same size."""
        log("video at 1920x1080 ...")
        disp = Display(self.tmp, f"{HD[0]}x{HD[1]}")
        try:
            m = wide_screen_scale(*HD)
            panel = (mul_div(PANEL_BOX[0] + PANEL_BOX[2], m, 100) - mul_div(PANEL_BOX[0], m, 100),
                     mul_div(PANEL_BOX[1] + PANEL_BOX[3], m, 100) - mul_div(PANEL_BOX[1], m, 100))
            rows = {}
            for name, whole, size in (("panel", False, panel), ("whole display", True, HD)):
                prog, anchor = [], []
                for i in range(self.a.runs_video):
                    disp.x.drain()
                    anchor.append(self.video_anchor(size, disp))
                    prog.append(self.video_textbook_on(disp, whole))
                    log(f"  {name} {size[0]}x{size[1]} run {i + 1}: textbook {prog[-1][0]:.1f} % "
                        f"(moving {prog[-1][1]}), gst-launch {anchor[-1][0]:.1f} % (moving {anchor[-1][1]})")
                    time.sleep(0.5)
                rows[name] = (list(size), prog, anchor)
        finally:
            disp.close()
        self.results["video_hd"] = rows

    def search(self):
        """The search library on its own, without windows: rows ready for the table."""
        if not self.a.search:
            return
        log("search: index and query times")
        out = subprocess.run([self.a.search, "--content", self.a.content, "--markdown"],
                             capture_output=True, text=True)
        rows = [line for line in out.stdout.splitlines() if line.startswith("|")]
        if rows:
            self.results["search"] = rows

    def video(self):
        log("video ...")
        prog, anchor = [], []
        for i in range(self.a.runs_video):
            self.x.drain()
            anchor.append(self.video_anchor())
            prog.append(self.video_textbook())
            log(f"  run {i + 1}: textbook {prog[-1][0]:.1f} % (moving {prog[-1][1]}), "
                f"gst-launch {anchor[-1][0]:.1f} % (moving {anchor[-1][1]})")
            time.sleep(0.5)
        self.results["video"] = (prog, anchor)


# --- report ------------------------------------------------------------------------------

def med(xs):
    return statistics.median(xs)


def p95(xs):
    s = sorted(xs)
    return s[min(len(s) - 1, max(0, round(0.95 * len(s) + 0.5) - 1))]


def verdict(ratio, target, below=True):
    ok = ratio <= target if below else ratio >= target
    return "met" if ok else "**missed**"


def report(b, a, seconds):
    r = b.results
    lines = []
    now = datetime.datetime.now().astimezone()
    lines += ["# Benchmark results", "",
              f"Measured {now:%Y-%m-%d %H:%M %Z} on {os.cpu_count()} cores "
              f"(load average {os.getloadavg()[0]:.1f} at the end), by `benchmarks/run.sh` "
              f"in {seconds / 60:.1f} min. Medians of runs alternated with their anchors; the "
              "ratio is the textbook's median over the anchor's.", ""]
    lines += ["| Measurement | Textbook | Anchor | Ratio | Target | |", "|---|---|---|---|---|---|"]
    if "startup" in r:
        for kind, what in (("warm", "warm"), ("cold", "files evicted from the page cache before each run")):
            prog, floor, web = r["startup"][kind]
            ratio = med(prog) / med(floor)
            lines.append(f"| Start-up: launch to splash window mapped, {what} ({len(prog)} runs) "
                         f"| {med(prog):.0f} ms | {med(floor):.0f} ms (Qt Widgets window "
                         f"{SPLASH_SIZE[0]}x{SPLASH_SIZE[1]}) | {ratio:.2f} | ≤ 1.5 | {verdict(ratio, 1.5)} |")
            ratio = med(prog) / med(web)
            lines.append(f"| Start-up against the web engine, {kind} | {med(prog):.0f} ms | {med(web):.0f} ms "
                         f"(Qt WebEngine, one page: its window mapped) | {ratio:.2f} | ≤ 1 | "
                         f"{verdict(ratio, 1.0)} |")
    if "wakeups" in r:
        prog, floor = r["wakeups"]
        lines.append(f"| Idle: wake-ups of the main thread with the main menu shown, no input "
                     f"({len(prog)} × {a.wakeup_seconds:.0f} s) | {med(prog):.1f} /s | {med(floor):.1f} /s "
                     f"(Qt Widgets window) | – | ≤ 1 /s | {verdict(med(prog), 1.0)} |")
    if "memory" in r:
        m = r["memory"]
        t = med([x[0] for x in m["textbook"]])
        w = med([x[0] for x in m["webview"]])
        c = med([x[0] for x in m["chromium"]])
        n = lambda k: int(med([x[1] for x in m[k]]))
        lines.append(f"| Memory: PSS of the process tree, 22 pages loaded ({len(m['textbook'])} runs) "
                     f"| {t:.0f} MiB, {n('textbook')} processes | {w:.0f} MiB, {n('webview')} processes "
                     f"(Qt WebEngine, one page) | {t / w:.2f} | ≤ 1.25 | {verdict(t / w, 1.25)} |")
        lines.append(f"| Memory against a browser | {t:.0f} MiB | {c:.0f} MiB, {n('chromium')} processes "
                     f"(Chromium, 22 tabs) | {t / c:.2f} | ≤ 0.4 | {verdict(t / c, 0.4)} |")
        ta = med([x[4] for x in m["textbook"]])
        wa = med([x[4] for x in m["webview"]])
        ca = med([x[2] for x in m["chromium"]])
        lines.append(f"| Memory, anonymous part only (the tree's own pages; PSS above also holds a share of "
                     f"the libraries that moves with what else runs) | {ta:.0f} MiB | {wa:.0f} MiB "
                     f"(Qt WebEngine, one page); {ca:.0f} MiB (Chromium) | {ta / wa:.2f}; {ta / ca:.2f} "
                     f"| | |")
        idle = med([x[2] for x in m["textbook"]])
        idle2 = med([x[3] for x in m["textbook"]])
        idle_a = med([x[2] for x in m["webview"]])
        lines.append(f"| Idle: CPU of the process tree over {a.idle_seconds:.0f} s from the hand-over, "
                     f"no input ({len(m['textbook'])} runs) | {idle:.2f} % of one core ({idle2:.2f} % "
                     f"in the second half) | {idle_a:.2f} % (Qt WebEngine, one page, "
                     f"{a.idle_seconds_anchor:.0f} s once quiet) | – | < 1 % of one core "
                     f"| {verdict(idle, 1.0)} |")
    if "memory_after_use" in r:
        for size, runs in r["memory_after_use"].items():
            b, f = med([x[0] for x in runs]), med([x[1] for x in runs])
            ba, fa = med([x[2] for x in runs]), med([x[3] for x in runs])
            lines.append(f"| Memory after use at {size}: PSS of the tree after every screen was shown and "
                         f"hidden once ({len(runs)} runs; anonymous part {ba:.0f} → {fa:.0f} MiB) | {f:.0f} MiB "
                         f"| {b:.0f} MiB (the same run right after start-up) | {f / b:.2f} | ≤ 1.15 "
                         f"| {verdict(f / b, 1.15)} |")
    if "switching" in r:
        prog, anchor = r["switching"]
        for k, what in ((1, "caption click to screen painted"), (0, "caption click to screen mapped"),
                        (2, "back button to menu in front")):
            tv = [x[k] for x in prog]
            av = [x[k] for x in anchor]
            lines.append(f"| Switching: {what} ({len(tv)} round trips) | median {med(tv):.0f} ms, "
                         f"95th {p95(tv):.0f} ms | median {med(av):.0f} ms, 95th {p95(av):.0f} ms "
                         f"(Qt WebEngine window shown and hidden) | {med(tv) / med(av):.2f} | – | |")
    if "switching_rested" in r and "switching" in r:
        rested, prog = r["switching_rested"], r["switching"][0]
        for k, what in ((1, "caption click to screen painted"), (0, "caption click to screen mapped")):
            tv = [x[k] for x in rested]
            pv = [x[k] for x in prog]
            lines.append(f"| Switching to a screen hidden {RESTED_PAUSE:.0f} s before (its drawing memory given "
                         f"back): {what} ({len(tv)} round trips) | median {med(tv):.0f} ms, 95th {p95(tv):.0f} ms "
                         f"| median {med(pv):.0f} ms, 95th {p95(pv):.0f} ms (the same, hidden 0.1 s before) "
                         f"| {med(tv) / med(pv):.2f} | – | |")
    if "video" in r:
        prog, anchor = r["video"]
        t = med([x[0] for x in prog])
        g = med([x[0] for x in anchor])
        moving = all(x[1] for x in prog) and all(x[1] for x in anchor)
        lines.append(f"| Video: CPU while a 640x480 25 fps clip plays in {PANEL_SIZE[0]}x{PANEL_SIZE[1]} "
                     f"({len(prog)} × {a.video_seconds:.0f} s) | {t:.1f} % of one core | {g:.1f} % "
                     f"(gst-launch-1.0 playbin, videoscale method=bilinear, ximagesink) | {t / g:.2f} | ≤ 1.5 | {verdict(t / g, 1.5)} |")
        if not moving:
            lines.append("| Video: the picture did not move in some run: check the clip | | | | | |")
    if "video_hd" in r:
        for name, (size, prog, anchor) in r["video_hd"].items():
            t = med([x[0] for x in prog])
            g = med([x[0] for x in anchor])
            where = "in the enlarged panel" if name == "panel" else "on the whole display"
            lines.append(f"| Video at 1920x1080, {where} ({size[0]}x{size[1]}), smooth scaling: CPU while the "
                         f"640x480 25 fps clip plays ({len(prog)} × {a.video_seconds:.0f} s) | {t:.1f} % of one core "
                         f"| {g:.1f} % (gst-launch-1.0 playbin, videoscale method=bilinear to {size[0]}x{size[1]}, "
                         f"ximagesink) | {t / g:.2f} | ≤ 1.0 | {verdict(t / g, 1.0)} |")
            if not (all(x[1] for x in prog) and all(x[1] for x in anchor)):
                lines.append("| Video: the picture did not move in some run: check the clip | | | | | |")
    if "hour_walk" in r:
        for size, marks in r["hour_walk"].items():
            start = marks[0]
            worst = max(m[0] for m in marks[1:])
            rounds = ", ".join(f"{m[0]:.0f} ({m[0] / start[0]:.2f})" for m in marks[1:])
            anon = ", ".join(f"{m[1]:.0f}" for m in marks[1:])
            lines.append(f"| The hour's walk at {size}, {len(marks) - 1} rounds (every screen, every page scrolled "
                         f"to its end, five lecture topics, three clips for 5 s, ten searches): PSS after each "
                         f"round (anonymous part {start[1]:.0f} → {anon} MiB) | {rounds} MiB "
                         f"| {start[0]:.0f} MiB (the same run right after start-up) | {worst / start[0]:.2f} "
                         f"| ≤ 1.15 | {verdict(worst / start[0], 1.15)} |")
    lines += r.get("search", [])
    lines.append("")
    lines += ["Raw figures (textbook; anchor):", ""]
    for k, v in r.items():
        if k == "search":
            continue
        lines.append(f"- {k}: {_fmt(v)}")
    lines.append("")
    return "\n".join(lines)


def _fmt(v):
    if isinstance(v, float):
        return f"{v:.1f}"
    if isinstance(v, (list, tuple)):
        return "[" + ", ".join(_fmt(x) for x in v) + "]"
    if isinstance(v, dict):
        return "{" + ", ".join(f"{k}: {_fmt(x)}" for k, x in v.items()) + "}"
    return str(v)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--textbook", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--webview", required=True)
    ap.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    ap.add_argument("--content", required=True)
    ap.add_argument("--results")
    ap.add_argument("--textbook-env", action="append", default=[], metavar="NAME=VALUE",
                    help="environment for the textbook only (for trying a change)")
    ap.add_argument("--search", help="bench-search, which times the search of the whole textbook")
    ap.add_argument("--scaling", required=True, help="textbook3d-scaling, the program's own scaling maths")
    ap.add_argument("--only", default="startup,wakeups,memory,memory_after_use,switching,video,video_hd,"
                                      "hour_walk,search")
    ap.add_argument("--runs-startup", type=int, default=7)
    ap.add_argument("--runs-memory", type=int, default=3)
    ap.add_argument("--runs-video", type=int, default=3)
    ap.add_argument("--round-trips", type=int, default=50)
    ap.add_argument("--rested-trips", type=int, default=10)
    ap.add_argument("--idle-seconds", type=float, default=30)
    ap.add_argument("--idle-seconds-anchor", type=float, default=10)
    ap.add_argument("--video-seconds", type=float, default=12)
    ap.add_argument("--wakeup-seconds", type=float, default=10)
    ap.add_argument("--walk-rounds", type=int, default=3)
    a = ap.parse_args()
    global SCALING_TOOL
    SCALING_TOOL = a.scaling
    for k in ("content", "textbook", "floor", "webview"):
        setattr(a, k, os.path.abspath(getattr(a, k)))
    a.env = dict(kv.split("=", 1) for kv in a.textbook_env)
    started = time.monotonic()
    b = Bench(a)
    try:
        for name in a.only.split(","):
            # One measurement that fails costs its own rows, not the others'.
            try:
                {"startup": b.startup, "wakeups": b.wakeups, "memory": b.memory_idle,
                 "memory_after_use": b.memory_after_use, "switching": b.switching, "video": b.video,
                 "video_hd": b.video_hd, "hour_walk": b.hour_walk,
                 "search": b.search}[name]()
            except Exception as e:  # noqa: BLE001 - reported, and the run goes on
                log(f"{name} failed: {e!r}")
    finally:
        b.close()
    text = report(b, a, time.monotonic() - started)
    print(text)
    if a.results:
        with open(a.results, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
