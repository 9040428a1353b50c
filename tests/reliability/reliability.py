"""What the reliability tests share: content roots they make themselves (every page, clip and
slide show told apart by its colour, so that a picture of the display says which file a view
opened), a desktop entry that records what the slide-show program was asked to open, the
signs of a crash in the program's output, and the memory of the program's process tree
(read by tests/support/processes.py, as the benchmarks read it).

Builds on the end-to-end helpers (tests/e2e/desktop.py and textbook.py)."""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from desktop import Program, check, session_processes, wait_until  # noqa: E402
from processes import OWN_MEMORY, memory_kib, parent  # noqa: E402
from textbook import (FORM, MENU_CAPTIONS, VIDEO_PANEL, Textbook, close_error_box,  # noqa: E402
                      dismiss_error_box, error_boxes, managed_windows, no_error_box, recorded,
                      register_recorder)

# The tests take their whole kit from here; these are the desktop's and the textbook's own,
# handed on.
HANDED_ON = (check, VIDEO_PANEL, Textbook, close_error_box, dismiss_error_box, error_boxes, no_error_box,
             recorded, register_recorder)

HERE = os.path.dirname(os.path.abspath(__file__))

# Which page each viewer asks for at start.
VIEWER_PAGES = {
    "Form6": "4.htm", "Form7": "Unix.htm", "Form9": "2lab.htm", "Form10": "lab1.htm",
    "Form12": "Porolnaya zachita.htm", "Form13": "Pravila zachity.htm", "Form14": "lab2.htm",
    "Form15": "lab4.htm", "Form17": "lab5.htm", "Form18": "lab6.htm", "Form19": "lab7.htm",
    "Form20": "lab8.htm", "Form21": "lab9.htm", "Form22": "lab10.htm", "Form23": "lab11.htm",
    "Form24": "lab12.htm", "Form25": "lab13.htm", "Form26": "lab14.htm", "Form27": "lab15.htm",
    "Form28": "ukaz.htm", "Form30": "3.htm", "Form16": "Str.Vzl.htm",
}
TOPICS = [f"t{n}.htm" for n in range(1, 12)]
LINKED = "linked.htm"  # where every page's link leads
PAGES = list(VIEWER_PAGES.values()) + TOPICS + [LINKED]
CLIPS = ["1.avi", "2 .avi"] + [f"{n}.avi" for n in range(3, 11)]
SLIDES = [f"{n}.ppsx" for n in range(1, 6)]

# The browser view's design box on each screen that has one.
VIEW_BOX = {name: (0, 41, 1020, 670) for name in VIEWER_PAGES}
VIEW_BOX.update({"Form15": (0, 40, 1020, 670), "Form22": (0, 49, 1020, 670), "Form16": (190, 41, 832, 670)})
# The theses screen's topic captions "Тема 1" to "Тема 11" (design boxes).
TOPIC_BOXES = [(52, 62, 86, 33), (48, 118, 86, 33), (51, 176, 86, 33), (50, 239, 86, 33),
               (50, 298, 86, 33), (51, 359, 86, 33), (47, 419, 86, 33), (51, 479, 86, 33),
               (50, 539, 86, 33), (47, 598, 99, 33), (43, 658, 99, 33)]
# One main menu caption for each screen it opens ("N2": the menu bar's "Об Авторе").
OPENER = {}
for _c in MENU_CAPTIONS:
    OPENER.setdefault(_c.opens, _c.label)
OPENER["Form11"] = "N2"

# ---- colours that tell files apart


def _palette(i):
    # Levels 65 apart: a colour matched within 30 cannot be taken for another one, and none
    # is near the white and grey of the engine's own error page.
    levels = (20, 85, 150, 215)
    return (levels[i % 4], levels[(i // 4) % 4], levels[(i // 16) % 4])


def page_colour(name):
    return _palette(PAGES.index(name))


# Far apart: the media layer's colour conversion moves a colour by up to 40 or so.
CLIP_COLOURS = [(230, 30, 30), (30, 230, 30), (30, 30, 230), (230, 230, 30), (230, 30, 230),
                (30, 230, 230), (230, 130, 30), (130, 30, 230), (30, 130, 30), (230, 130, 130)]


def clip_colour(n):
    """The colour of clip n (1 to 10)."""
    return CLIP_COLOURS[n - 1]


def mean_colour(img):
    r, g, b = img._channels(img._step())
    n = max(1, len(r))
    return (sum(r) / n, sum(g) / n, sum(b) / n)


def shown_clip(img):
    """Which clip's colour a picture of the panel shows mostly (None when none)."""
    mean = mean_colour(img)
    dist = [sum((a - c) ** 2 for a, c in zip(mean, colour)) for colour in CLIP_COLOURS]
    n = dist.index(min(dist)) + 1
    return n if colour_share(img, clip_colour(n), 60) >= 0.8 else None


def colour_share(img, colour, tolerance=30):
    """The share of (sampled) pixels within `tolerance` of a colour."""
    if img.width * img.height == 0:
        return 0.0
    step = img._step()
    r, g, b = img._channels(step)
    hits = sum(1 for p in zip(r, g, b) if all(abs(a - c) <= tolerance for a, c in zip(p, colour)))
    return hits / len(r)


# ---- content roots


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def page_html(name):
    r, g, b = page_colour(name)
    target = "lab5.htm" if name == LINKED else LINKED
    # The page is its colour; its top half is a link (the background shows through it).
    return (f'<!DOCTYPE html><html><head><meta charset="utf-8"><title>{name}</title></head>'
            f'<body style="margin:0;background:rgb({r},{g},{b})">'
            f'<a id="link" href="{target}" style="display:block;height:50vh"></a></body></html>').encode()


def make_clip(path, colour, seconds=3, size="160x120"):
    """A clip of one colour: Motion JPEG in AVI, which the media layer plays with its good
    plug-ins. ffmpeg is started without a shell."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    hexcolour = "0x%02X%02X%02X" % colour
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    f"color=c={hexcolour}:size={size}:rate=10:duration={seconds}",
                    "-c:v", "mjpeg", "-q:v", "2", "-pix_fmt", "yuvj420p", "-an", path], check=True)


def write_content(root, pages=True, clips=True, slides=True, clip_seconds=3):
    """A content root with every page, clip and slide show the textbook asks for."""
    if pages:
        for name in PAGES:
            write_file(os.path.join(root, "1", name), page_html(name))
    if clips:
        for n, name in enumerate(CLIPS, start=1):
            make_clip(os.path.join(root, "Video", name), clip_colour(n), clip_seconds)
    if slides:
        for name in SLIDES:
            write_file(os.path.join(root, "Present", name), b"PK\x03\x04 slide show " + name.encode())
    return root


HOSTILE_NAME = ("a b #1 %41 %2e%2e ?x=1&y=2 'q' \"qq\" $(touch pwned) `touch pwned` ; nl\nnl "
                "Учебник")


def hostile_root(base):
    """A content root whose path holds blanks, #, %, ?, &, both quotes, a command substitution
    in both spellings, a newline and Cyrillic, and is over 300 characters long."""
    parts, length = [], len(base)
    while length < 300:
        part = "long folder name " + "x" * 40 + f" {len(parts)}"
        parts.append(part)
        length += len(part) + 1
    root = os.path.join(base, *parts, HOSTILE_NAME)
    os.makedirs(root)
    return root


def pwned_files(*places):
    """Files named "pwned" in or under the given folders."""
    found = []
    for place in places:
        if os.path.isfile(place):
            found.append(place)
            continue
        for folder, _, files in os.walk(place):
            found += [os.path.join(folder, f) for f in files if f == "pwned"]
    return found


# ---- the program's health

# What a crash or an abort leaves in the output: glibc's and the sanitizers' reports, Qt's
# fatal messages, Chromium's fatal log lines and its crash handler's "Received signal".
CRASH_SIGNS = re.compile(
    r"Segmentation fault|Aborted|core dumped|Received signal \d+|:FATAL:|Check failed|"
    r"ASSERT|QFATAL|qFatal|Fatal error|terminate called|AddressSanitizer|runtime error:|"
    r"pure virtual method called|double free|corrupted", re.IGNORECASE)


def crash_signs(log_path):
    try:
        with open(log_path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
    except FileNotFoundError:
        return []
    return [line for line in text.splitlines() if CRASH_SIGNS.search(line)]


def log_tail(log_path, lines=30):
    try:
        with open(log_path, "rb") as f:
            return "\n".join(f.read().decode("utf-8", "replace").splitlines()[-lines:])
    except FileNotFoundError:
        return ""


def tree_memory(program):
    """The memory, in KiB, that the program and every process it started own (OWN_MEMORY)."""
    return memory_kib([pid for pid, _ in session_processes(program.pid)], OWN_MEMORY)


def memory_parts(program):
    """The tree's own memory in KiB, in parts: the program itself, the engine's renderers,
    the rest."""
    engine = renderers(program)
    parts = {"program": 0, "renderers": 0, "others": 0}
    for pid, _ in session_processes(program.pid):
        key = "program" if pid == program.pid else "renderers" if pid in engine else "others"
        parts[key] += memory_kib([pid], OWN_MEMORY)
    return parts


def renderers(program):
    """The web engine's renderer processes of the program. A renderer is forked by the
    engine's zygote and keeps the zygote's command line ("--type=zygote"), so it is told by
    its parent, another engine process; one started on its own says "--type=renderer"."""
    engine = {pid: cmd for pid, cmd in session_processes(program.pid) if "QtWebEngineProcess" in cmd}
    return [pid for pid, cmd in engine.items() if "--type=renderer" in cmd or parent(pid) in engine]


# ---- a program started in a root of its own


class RootProgram(Program):
    """The program with "/" as its current directory, in a private mount namespace whose "/"
    is a tmpfs holding the content folders, the system's folders bound in. Nothing reaches
    the real "/": the namespace and its tmpfs go with the program's last process."""

    def __init__(self, desktop, exe, fixture, workdir, extra_env=None):
        super().__init__(desktop, exe, fixture, workdir, extra_env)
        self.newroot = os.path.join(workdir, "newroot")
        os.makedirs(self.newroot, exist_ok=True)

    def start(self):
        self.log = open(self.log_path, "wb")
        self.started = time.monotonic()
        self.proc = subprocess.Popen(
            ["unshare", "--mount", "--propagation", "private", "--", "/bin/sh",
             os.path.join(HERE, "in-own-root.sh"), self.newroot, self.root, self.exe],
            cwd="/", env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
            start_new_session=True)
        return self

    def root_path(self, *parts):
        """A path inside the program's own "/", seen from outside."""
        return os.path.join(f"/proc/{self.pid}/root", *parts)


def open_screen(tb, form, timeout=10):
    """Opens a content screen from the main menu and returns its window. Unlike
    Textbook.open_from_menu it looks at top-level windows only, and so takes no notice of the
    native child window a played clip leaves in the video lessons screen."""
    d = tb.desktop
    title = FORM[form].title
    before = {w for w, _ in managed_windows(d)}
    d.activate(tb.menu)
    wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
    if OPENER[form] == "N2":
        tb.click_menu_item(0)
    else:
        tb.click_menu_caption(OPENER[form])
    new = wait_until(lambda: [w for w, n in managed_windows(d) if w not in before and n == title],
                     timeout, f'"{title}" to open')
    return new[0]


SCREENS = ["Form6", "Form7", "Form9", "Form10", "Form11", "Form12", "Form13", "Form14", "Form15", "Form16",
           "Form17", "Form18", "Form19", "Form20", "Form21", "Form22", "Form23", "Form24", "Form25", "Form26",
           "Form27", "Form28", "Form29", "Form30", "Form31"]


def open_every_screen(tb, visit=None):
    """Opens every content screen from the main menu in registry order, calls visit(name, wid)
    while it is shown, and leaves it by its own control; the video lessons by the close box,
    since their back button, with no clip open, rightly reports "No MCI device open"."""
    for name in SCREENS:
        wid = open_screen(tb, name)
        if visit:
            visit(name, wid)
        if name == "Form29":
            tb.close_box(wid)
            tb.desktop.wait_viewable(wid, False, 5, "the video lessons to hide on their close box")
        else:
            tb.leave(FORM[name], wid)


def view_region(tb, name, wid):
    return tb.region_on_screen(wid, VIEW_BOX[name], scaled=FORM[name].scaled, inset=6)


def wait_colour(tb, region, colour, what, timeout=15, share=0.9, tolerance=12):
    """Waits until the region shows mostly one colour."""
    d = tb.desktop
    try:
        return wait_until(lambda: colour_share(d.screenshot(region), colour, tolerance) >= share, timeout, what,
                          interval=0.1)
    except AssertionError:
        got = colour_share(d.screenshot(region), colour, tolerance)
        raise AssertionError(f"{what}: only {got:.0%} of the region has the colour {colour}") from None


def copy_tree(source, target):
    shutil.copytree(source, target, symlinks=True, dirs_exist_ok=True)
