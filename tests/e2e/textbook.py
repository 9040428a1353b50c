"""The textbook as a student meets it: window titles, where things lie on each screen (design
coordinates for a display 1024 pixels wide, enlarged like the program enlarges them), and
how to reach and leave every screen with real clicks."""

import os
import stat
import time
from dataclasses import dataclass

from desktop import check, scale_box, wait_until

WM_CLASS = "textbook3d"
ERROR_TITLE = "Textbook3d"  # the executable's name, as the default error report titles it
SPLASH_TITLE = "Электронный учебник"
MENU_TITLE = 'Электронный учебник по дисциплине "3D Графика и анимация"'
SPLASH_RECT = (156, 184, 705, 373)  # on a 1024 x 768 display


def designed_or_centred(desktop, xy, frame_size):
    """Where a screen that keeps its own size opens: at its designed place on a 1024 x 768
    display, on any other centred on the work area (its top-left corner on the area's when
    it is larger)."""
    if (desktop.width, desktop.height) == (1024, 768):
        return tuple(xy)
    wx, wy, ww, wh = desktop.work_area()
    return wx + max(0, (ww - frame_size[0]) // 2), wy + max(0, (wh - frame_size[1]) // 2)


def splash_rect(desktop, size=SPLASH_RECT[2:]):
    """The splash card's client area on this display (frameless: the client is the frame)."""
    return designed_or_centred(desktop, SPLASH_RECT[:2], size) + tuple(size)


@dataclass(frozen=True)
class Screen:
    name: str
    title: str
    scaled: bool  # enlarged by the wide-screen percentage at creation
    exit_kind: str  # "back": a picture clicked; "caption": a caption clicked; "hover": hover, then click
    exit_point: tuple  # design left, top of the back button or exit caption


def viewer(name, title, scaled=True):
    return Screen(name, title, scaled, "back", (425, 5))


THESES = Screen("Form16", "Тезисы лекций", True, "back", (425, 5))
VIDEO = Screen("Form29", "Видеоуроки", True, "back", (425, 13))
PRESENTATIONS = Screen("Form31", "Презентации", False, "caption", (613, 446))
AUTHOR = Screen("Form11", "Об Авторе", True, "hover", (570, 395))

FORM = {
    "Form6": viewer("Form6", "Лабораторная работа №3"),
    "Form7": viewer("Form7", "Лабораторная работа №6"),
    "Form9": viewer("Form9", "Лабораторная работа №2"),
    "Form10": viewer("Form10", "Лабораторная работа №1"),
    "Form12": viewer("Form12", "Лабораторная работа №4"),
    "Form13": viewer("Form13", "Лабораторная работа №5"),
    "Form14": viewer("Form14", "Лабораторная работа №2"),
    "Form15": viewer("Form15", "Лабораторная работа №4"),
    "Form17": viewer("Form17", "Лабораторная работа №5"),
    "Form18": viewer("Form18", "Лабораторная работа №6"),
    "Form19": viewer("Form19", "Лабораторная работа №7"),
    "Form20": viewer("Form20", "Лабораторная работа №8"),
    "Form21": viewer("Form21", "Лабораторная раюота №9"),
    "Form22": viewer("Form22", "Лабораторная работа №10", scaled=False),
    "Form23": viewer("Form23", "Лабораторная работа №11"),
    "Form24": viewer("Form24", "Лабораторная работа №12"),
    "Form25": viewer("Form25", "Лабораторная работа №13"),
    "Form26": viewer("Form26", "Лабораторная работа №14"),
    "Form27": viewer("Form27", "Лабораторная работа №15"),
    "Form28": viewer("Form28", "Методические указания по изучению дисциплины", scaled=False),
    "Form30": viewer("Form30", "Лабораторная работа №3", scaled=False),
    "Form16": THESES,
    "Form29": VIDEO,
    "Form31": PRESENTATIONS,
    "Form11": AUTHOR,
}


@dataclass(frozen=True)
class Caption:
    label: str
    text: str
    box: tuple  # design left, top, width, height on the main menu's client area
    opens: str


MENU_CAPTIONS = [
    Caption("Label3", "Тезисы лекций", (82, 174, 169, 33), "Form16"),
    Caption("Label30", "Видеоуроки", (106, 240, 127, 33), "Form29"),
    Caption("Label28", "Презентации", (92, 316, 145, 33), "Form31"),
    Caption("Label12", "Лабораторная работа №1 (3D графика)", (431, 174, 176, 18), "Form10"),
    Caption("Label15", "Лабораторная работа №2 (3D графика)", (432, 208, 176, 18), "Form14"),
    Caption("Label16", "Лабораторная работа №3 (3D графика)", (432, 243, 176, 18), "Form30"),
    Caption("Label17", "Лабораторная работа № 4", (432, 277, 181, 18), "Form15"),
    Caption("Label10", "Лабораторная работа № 5", (432, 307, 181, 18), "Form17"),
    Caption("Label13", "Лабораторная работа № 6", (432, 339, 181, 18), "Form18"),
    Caption("Label14", "Лабораторная работа № 7", (432, 372, 181, 18), "Form19"),
    Caption("Label18", "Лабораторная работа № 8", (432, 403, 181, 18), "Form20"),
    Caption("Label19", "Лабораторная работа № 9", (432, 436, 181, 18), "Form21"),
    Caption("Label20", "Лабораторная работа № 10", (432, 468, 189, 18), "Form22"),
    Caption("Label21", "Лабораторная работа № 11", (432, 500, 189, 18), "Form23"),
    Caption("Label22", "Лабораторная работа № 12", (432, 532, 189, 18), "Form24"),
    Caption("Label23", "Лабораторная работа № 13", (432, 564, 189, 18), "Form25"),
    Caption("Label26", "Лабораторная работа № 14", (432, 596, 189, 18), "Form26"),
    Caption("Label27", "Лабораторная работа № 15", (432, 629, 189, 18), "Form27"),
    Caption("Label2", "Лабораторная работа №1 (3D моделирование)", (758, 176, 176, 18), "Form10"),
    Caption("Label5", "Лабораторная работа №2 (3D моделирование)", (758, 211, 176, 18), "Form9"),
    Caption("Label4", "Лабораторная работа №3 (3D моделирование)", (758, 244, 176, 18), "Form6"),
    Caption("Label6", "Лабораторная работа №4 (3D моделирование)", (757, 276, 176, 18), "Form12"),
    Caption("Label7", "Лабораторная работа №5 (3D моделирование)", (758, 311, 176, 18), "Form13"),
    Caption("Label9", "Лабораторная работа №6 (3D моделирование)", (761, 346, 176, 18), "Form7"),
    Caption("Label29", "Методические указания по изучению дисциплины", (324, 663, 407, 22), "Form28"),
]
CAPTION = {c.label: c for c in MENU_CAPTIONS}

# Design boxes on the content screens.
VIEWER_VIEW = (0, 41, 1020, 670)
VIDEO_PANEL = (197, 57, 817, 585)
VIDEO_TITLE_BOXES = [(56, t, 67, 25) for t in (72, 127, 183, 239, 295, 351, 407, 463, 519, 575)]
PRESENTATION_TITLES = [(322, 116), (322, 180), (322, 244), (322, 308), (320, 371)]
AUTHOR_BACKDROP_POINT = (120, 300)  # on the backdrop, clear of the portrait, text and plate
AUTHOR_DESIGN = (209, 139, 688, 446)


class Textbook:
    """The running program seen through its windows."""

    def __init__(self, run):
        self.run = run
        self.desktop = run.desktop
        self.scale = run.scale
        self.splash = None
        self.menu = None
        self.menu_bar_height = None

    # Start-up.

    def start(self, extra_env=None, wrapper=None):
        self.program = self.run.start_program(extra_env, wrapper)
        return self

    def wait_splash(self, timeout=30):
        self.splash = self.desktop.wait_window(SPLASH_TITLE, WM_CLASS, timeout)
        return self.splash

    def wait_menu(self, timeout=30):
        self.menu = self.desktop.wait_window(MENU_TITLE, WM_CLASS, timeout)
        return self.menu

    def reach_menu(self):
        """Waits through the splash to the main menu and learns its menu bar."""
        self.wait_splash()
        self.wait_menu()
        self.wait_on_work_area(self.menu)
        self.learn_menu_bar()
        return self.menu

    def menu_reached(self):
        """The first case of a script: the splash hands over to the main menu. False when it
        did not, and the script has nothing more to try."""
        with self.run.case("main menu reached"):
            self.reach_menu()
        return bool(self.menu_bar_height)

    def wait_on_work_area(self, wid, timeout=5):
        d = self.desktop
        wa = d.work_area()
        try:
            wait_until(lambda: d.frame_rect(wid) == wa, timeout, "")
        except AssertionError:
            g = d.geometry(wid)
            raise AssertionError(f"window {hex(wid)} is not on the work area {wa}: frame {d.frame_rect(wid)}, "
                                 f"client {g and g.rect()}, extents {d.frame_extents(wid)}, "
                                 f"viewable {g and g.viewable}") from None

    def learn_menu_bar(self):
        """Finds the menu bar's height and its two items in a picture of the main menu.

        The bar is a flat strip across the top of the client area and the backdrop picture
        starts below it, so the bar ends at the first row that has not the strip's colour."""
        g = self.desktop.geometry(self.menu)
        img = wait_until(lambda: self._menu_picture(g), 5, "the main menu to be drawn")
        bar = img.pixel(img.width - 3, 2)

        def like(p, q):
            return all(abs(a - b) <= 12 for a, b in zip(p, q))

        h = 0
        while h < min(img.height, 60) and all(like(img.pixel(x, h), bar) for x in (img.width - 3, img.width - 40)):
            h += 1
        check(10 <= h < 60, f"no menu bar found at the top of the main menu (strip height {h})")
        self.menu_bar_height = h
        # Items: runs of dark (text) columns, separated by gaps wider than a word space.
        ink = [any(sum(img.pixel(x, y)) < sum(bar) - 250 for y in range(2, h - 2)) for x in range(img.width)]
        items, start, gap = [], None, 0
        for x, dark in enumerate(ink + [False] * 12):
            if dark:
                if start is None:
                    start = x
                gap = 0
            elif start is not None:
                gap += 1
                if gap > 10:
                    items.append((start, x - gap))
                    start = None
        check(len(items) >= 2, f"expected two menu bar items, found {len(items)}")
        self.menu_items = [((a + b) // 2, h // 2) for a, b in items[:2]]

    def _menu_picture(self, g):
        img = self.desktop.screenshot((g.x, g.y, g.width, min(g.height, 80)))
        # Drawn once the bar's colour differs from the backdrop's a little lower down.
        return img if img.height > 70 and img.pixel(img.width - 3, 2) != img.pixel(img.width - 3, 70) else None

    # Points on screens.

    def scaled(self, box, scaled=True):
        return scale_box(box, self.scale if scaled else 100)

    def menu_point(self, caption):
        """The click point of a main menu caption on the menu's client area, or None when
        the caption lies outside what the window shows."""
        left, top, w, h = self.scaled(caption.box)
        x, y = left + 6, top + min(h // 2, 8) + self.menu_bar_height
        g = self.desktop.geometry(self.menu)
        if x >= g.width or y >= g.height or g.y + y >= self.desktop.height:
            return None
        return x, y

    def click_menu_caption(self, label):
        p = self.menu_point(CAPTION[label])
        check(p is not None, f"caption {label} lies outside the main menu's visible area")
        self.desktop.click_in(self.menu, *p)

    def click_menu_item(self, index):
        """Clicks an item of the menu bar: 0 is "Об Авторе", 1 is "Выход"."""
        self.desktop.click_in(self.menu, *self.menu_items[index])

    def open_from_menu(self, label, timeout=10):
        """Clicks a caption (or "N2" for the menu bar's "Об Авторе") and waits for its screen."""
        form = "Form11" if label == "N2" else CAPTION[label].opens
        title = FORM[form].title
        before = {w for w, _ in self.desktop.viewable_windows(WM_CLASS)}
        self.desktop.activate(self.menu)
        try:
            wait_until(lambda: self.desktop.active_window() == self.menu, 3, "the main menu to be active")
        except AssertionError as e:
            active = self.desktop.active_window()
            names = dict(self.desktop.windows())
            raise AssertionError(f"{e}; active is {hex(active)} {names.get(active, '(not a client)')!r}") from None
        if label == "N2":
            self.click_menu_item(0)
        else:
            self.click_menu_caption(label)

        def opened():
            now = self.desktop.viewable_windows(WM_CLASS)
            new = [(w, n) for w, n in now if w not in before]
            return new or None

        try:
            new = wait_until(opened, timeout, f'"{title}" to open')
        except AssertionError:
            raise AssertionError(f'clicking {label} opened no window (expected "{title}")')
        names = [n for _, n in new]
        check(len(new) == 1 and names[0] == title,
              f'clicking {label} opened {names}, expected one window titled "{title}"')
        return new[0][0]

    def screen_point(self, screen, design_xy, dx=10, dy=10):
        x, y = design_xy
        if screen.scaled:
            x, y = self.scaled((x, y, 1, 1))[:2]
        return x + dx, y + dy

    def leave(self, screen, wid, timeout=5):
        """Leaves a content screen by its own back button or exit caption; waits for it to hide."""
        d = self.desktop
        if screen.exit_kind == "hover":
            # The yellow caption turns blue (and clickable) under the pointer once the pointer
            # comes to it from the backdrop.
            g = d.geometry(wid)
            bx, by = self.screen_point(screen, AUTHOR_BACKDROP_POINT, 0, 0)
            d.move(g.x + bx, g.y + by)
            x, y = self.screen_point(screen, screen.exit_point, 12, 10)
            d.move(g.x + x, g.y + y)
            d.move(g.x + x + 2, g.y + y + 1)
            d.click(g.x + x + 2, g.y + y + 1)
        else:
            d.click_in(wid, *self.screen_point(screen, screen.exit_point))
        d.wait_viewable(wid, False, timeout, f'"{screen.title}" to hide after its {screen.exit_kind} control')

    def play_clip(self, wid, n):
        """Clicks "Видео n" on the video lessons screen and waits for its picture in the panel.
        Returns the panel's region on the display and its picture before the click."""
        d = self.desktop
        panel = self.region_on_screen(wid, VIDEO_PANEL, inset=4)
        background = d.settle(panel)
        left, top, _, h = self.scaled(VIDEO_TITLE_BOXES[n - 1])
        d.click_in(wid, left + 8, top + h // 2)
        wait_until(lambda: d.screenshot(panel).difference(background) > 0.2, 10,
                   f'the picture of "Видео {n}" to replace the panel\'s background')
        return panel, background

    def close_box(self, wid):
        """What the title bar's close box does: the window manager's close request."""
        d = self.desktop
        d.activate(wid)
        wait_until(lambda: d.active_window() == wid, 3, f"window {hex(wid)} to be active")
        d.key("alt+F4")

    def region_on_screen(self, wid, box, scaled=True, inset=2):
        """A design box of a screen's client area as a region of the display, cut to what
        the window and the display show."""
        g = self.desktop.geometry(wid)
        left, top, w, h = self.scaled(box, scaled)
        x0, y0 = g.x + left + inset, g.y + top + inset
        x1 = min(g.x + left + w, g.x + g.width, self.desktop.width) - inset
        y1 = min(g.y + top + h, g.y + g.height, self.desktop.height) - inset
        return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


    def view_on_screen(self, wid, box, scaled=True, inset=2):
        """A browser view as a region of the display: it takes the client area right and
        below its design box's left and top."""
        g = self.desktop.geometry(wid)
        left, top, _, _ = self.scaled(box, scaled)
        x0, y0 = g.x + left + inset, g.y + top + inset
        x1 = min(g.x + g.width, self.desktop.width) - inset
        y1 = min(g.y + g.height, self.desktop.height) - inset
        return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))

    def page_zoom(self):
        """What the pages are drawn at on this display (at 96 pixels per inch): the capped
        wide-screen percentage."""
        return self.run.scale / 100


# ---- the slide-show program

SLIDESHOW = "application/vnd.openxmlformats-officedocument.presentationml.slideshow"
SLIDE_BYTES = "application/octet-stream"  # what file(1) makes of the test's slide shows


def register_programs(base, programs, desktop="GNOME", record_name="opened.bin"):
    """Desktop entries whose one program writes down its arguments, each ended by a NUL (a
    path may hold a newline), made the default for their types. `programs` are rows of
    (entry name, Exec field code, MIME types). Returns the environment that selects them and
    the record."""
    data, config = os.path.join(base, "xdg-data"), os.path.join(base, "xdg-config")
    os.makedirs(os.path.join(data, "applications"), exist_ok=True)
    os.makedirs(config, exist_ok=True)
    record = os.path.join(base, record_name)
    recorder = os.path.join(base, "recorder.sh")
    with open(recorder, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\0' \"$@\" >> '{record}'\n")
    os.chmod(recorder, os.stat(recorder).st_mode | stat.S_IXUSR)
    defaults = []
    for name, code, types in programs:
        with open(os.path.join(data, "applications", name + ".desktop"), "w") as f:
            f.write(f"[Desktop Entry]\nType=Application\nName={name}\nExec={recorder} {code}\n"
                    f"MimeType={''.join(t + ';' for t in types)}\nNoDisplay=true\n")
        defaults += [f"{t}={name}.desktop\n" for t in types]
    with open(os.path.join(config, "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\n" + "".join(defaults))
    env = {"XDG_DATA_HOME": data, "XDG_CONFIG_HOME": config}
    if desktop:
        env["XDG_CURRENT_DESKTOP"] = desktop
    return env, record


def register_recorder(base, desktop="GNOME"):
    """A desktop entry for slide shows whose program writes down its arguments.
    On GNOME xdg-open hands the file to gio, which knows a .ppsx by the shared MIME database;
    on an unknown desktop (desktop=None) xdg-open's own shell code finds the program, by the
    type file(1) tells from the bytes."""
    # Only xdg-open's own code needs the type file(1) gives: through gio, a slide show that
    # reached the recorder as anything else would be a fault.
    types = [SLIDESHOW] if desktop else [SLIDESHOW, SLIDE_BYTES]
    return register_programs(base, [("e2e-slides", "%f", types)], desktop)


def recorded(path):
    try:
        with open(path, "rb") as f:
            return [p.decode("utf-8", "replace") for p in f.read().split(b"\0") if p]
    except FileNotFoundError:
        return []


# ---- the desktop's windows and the error report's message boxes


def is_taskbar_entry(desktop, wid, title):
    """The window that carries the program's taskbar entry: titled with the program's name
    like the error report's boxes, but an ordinary window, not a dialog. No screen, and
    nothing a test clicks: closing it ends the program."""
    if title != ERROR_TITLE:
        return False
    return "_NET_WM_WINDOW_TYPE_DIALOG" not in (desktop.prop(hex(wid), "_NET_WM_WINDOW_TYPE") or "")


def screen_windows(desktop, pairs):
    """(id, title) pairs without the taskbar entry's window."""
    return [(w, t) for w, t in pairs if not is_taskbar_entry(desktop, w, t)]


def managed_windows(desktop):
    """(id, title) of every top-level window the window manager has on the desktop but the
    program's taskbar entry: one wmctrl call, fast however many windows are open. Hidden
    screens are not among them."""
    found = []
    for line in desktop.run("wmctrl", "-l", check=False).splitlines():
        parts = line.split(None, 3)
        if len(parts) >= 3:
            found.append((int(parts[0], 16), parts[3] if len(parts) == 4 else ""))
    return screen_windows(desktop, found)


def error_boxes(desktop, title=ERROR_TITLE):
    """The message boxes of the default error report on the desktop (or those of another
    title: "Application Error" when start-up fails)."""
    return [w for w, t in managed_windows(desktop) if t == title]


def close_error_box(desktop, wid):
    """Return on the box, as a student presses it: its one button is the default."""
    desktop.run("xdotool", "windowactivate", "--sync", str(wid), "key", "--clearmodifiers", "Return", check=False)


def wait_error_box(desktop, timeout=8):
    return wait_until(lambda: (error_boxes(desktop) or [None])[0], timeout, f'a message box titled "{ERROR_TITLE}"')


def dismiss_error_box(desktop, timeout=8):
    """Waits for one box of the error report, closes it and waits for it to go."""
    wid = wait_error_box(desktop, timeout)
    close_error_box(desktop, wid)
    wait_until(lambda: wid not in error_boxes(desktop), 5, "the message box to close")
    return wid


ADDRESS_BOX = "Открыть в браузере?"


def address_boxes(desktop):
    """The boxes that ask before an external address goes to the desktop's browser."""
    return [w for w, t in managed_windows(desktop) if t == ADDRESS_BOX]


def answer_address_box(desktop, wid, open_it):
    """"Открыть" or "Отмена" on the box, by the keyboard as a reader may: the box starts on
    "Отмена", its only other button is one Tab away."""
    keys = ["Tab", "space"] if open_it else ["Return"]
    desktop.run("xdotool", "windowactivate", "--sync", str(wid), "key", "--clearmodifiers", *keys, check=False)


def no_error_box(desktop, settle=0.5):
    time.sleep(settle)
    boxes = error_boxes(desktop)
    check(not boxes, f"an error was reported: {len(boxes)} message box(es) titled \"{ERROR_TITLE}\"")
