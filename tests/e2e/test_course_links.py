#!/usr/bin/python3
"""A course as teachers bring it from Windows (make_course.py): a folder whose name is not
UTF-8, names in the wrong case, windows-1251 links. Every screen still finds its files, and
each kind of link on a page has its outcome: shown in the view, a window of its own, the
desktop's program with the exact file, a refusal, or the desktop's browser once the reader
has said "Открыть" in the box that shows the address. A page that
alerts while hidden waits for its screen; a page that reads outside the folder is refused
and cannot go to the web on its own."""

import os
import time

import make_course as course
from desktop import check, main, wait_until
from textbook import ADDRESS_BOX, CAPTION, FORM, MENU_TITLE, PRESENTATION_TITLES, PRESENTATIONS, THESES, VIDEO, \
    VIEWER_VIEW, WM_CLASS, Textbook, address_boxes, answer_address_box, close_error_box, error_boxes, \
    managed_windows, register_programs

PAGE_DIALOG = "Сообщение веб-страницы"

# Link kind -> (outcome, what it must show or be given). Outcomes: "view" (the view shows
# the page of that colour), "pdf" (the engine's PDF viewer in the view), "program" (the
# desktop's program is given the file), "refused" (a message box, nothing run), "browser"
# (the desktop's browser is given the address), "window" (a window of its own, by title).
OUTCOMES = {
    "wrong case": ("view", course.PAGE_COLOURS["wrong case"]),
    "windows-1251": ("view", course.PAGE_COLOURS["windows-1251"]),
    "pdf": ("pdf", None),
    "doc": ("program", course.LINK_FILES["doc"]),
    "zip": ("program", course.LINK_FILES["zip"]),
    "script": ("refused", None),
    "http": ("browser", "http://example.invalid/course"),
    "blank": ("window", ("Отдельное окно", course.PAGE_COLOURS["own window"])),
    "window.open": ("window", ("Окно сценария", course.PAGE_COLOURS["script window"])),
    "blank external": ("browser", "https://example.invalid/blank"),
}
assert [k for k, *_ in course.LINKS] == list(OUTCOMES)

DOCUMENT_TYPES = ["application/msword", "application/x-ole-storage", "application/zip",
                  "application/vnd.openxmlformats-officedocument.presentationml.slideshow"]
WEB_TYPES = ["x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/mailto"]


def register_handlers(base):
    """The desktop's programs for documents and for the web: one recorder that writes down
    its arguments. Returns the environment that selects it and the record."""
    return register_programs(base, [("e2e-documents", "%f", DOCUMENT_TYPES), ("e2e-web", "%u", WEB_TYPES)],
                             record_name="handed.bin")


def handed(record):
    try:
        with open(record, "rb") as f:
            return [p for p in f.read().split(b"\0") if p]
    except FileNotFoundError:
        return []


def like(p, q, tolerance=16):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


class Viewer:
    """A screen's browser view on the display: its colour at a point clear of the links."""

    def __init__(self, tb, wid, screen):
        self.tb, self.d, self.wid = tb, tb.desktop, wid
        box = VIEWER_VIEW if screen is not THESES else (190, 41, 832, 670)
        self.left, self.top = tb.scaled(box, screen.scaled)[:2]
        # Page coordinates are CSS pixels, drawn at the display's factor.
        self.zoom = tb.page_zoom()

    def width(self):
        """The view's width in CSS pixels."""
        return int((self.d.geometry(self.wid).width - self.left) / self.zoom)

    def colour(self, x=760, y=20):
        """The colour at a point of the page, in CSS pixels."""
        g = self.d.geometry(self.wid)
        # Clear of the links and inside the view on every display size.
        x = min(round(x * self.zoom), g.width - self.left - 20)
        y = round(y * self.zoom)
        return self.d.screenshot((g.x + self.left + x, g.y + self.top + y, 3, 3)).pixel(1, 1)

    def wait_colour(self, rgb, what, timeout=10):
        wait_until(lambda: like(self.colour(), rgb), timeout, f"{what} (the view shows {self.colour()})")

    def click_link(self, index):
        y = course.LINK_TOP + index * course.LINK_STEP + course.LINK_HEIGHT // 2
        self.d.click_in(self.wid, self.left + round(40 * self.zoom), self.top + round(y * self.zoom))


def open_screen(tb, label, timeout=10):
    """Clicks a main menu caption and waits for its screen, whatever else may open with it."""
    d = tb.desktop
    d.activate(tb.menu)
    wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
    tb.click_menu_caption(label)
    return d.wait_window(FORM[CAPTION[label].opens].title, WM_CLASS, timeout)


def page_dialogs(d):
    return [w for w, t in managed_windows(d) if t == PAGE_DIALOG]


def body(run):
    d = run.desktop
    root = course.make(run.tmp, os.path.join(run.args.content, "Video"),
                       os.path.join(run.args.content, "Present"))
    run.content = root
    env, record = register_handlers(run.tmp)
    home_marker = os.path.join(run.tmp, "home", "ran-from-the-course")
    tb = Textbook(run).start(env)

    with run.case("a page that alerts while loading raises nothing over the splash"):
        tb.wait_splash()
        deadline = time.monotonic() + 30
        while not d.find_windows(MENU_TITLE, WM_CLASS):
            check(not page_dialogs(d), "a page dialog came up while its screen was hidden")
            check(time.monotonic() < deadline, "the main menu did not come")
            time.sleep(0.1)
    with run.case("main menu reached"):
        tb.wait_menu()
        tb.wait_on_work_area(tb.menu)
        tb.learn_menu_bar()
    if not tb.menu_bar_height:
        return

    with run.case("the lecture theses show their opening page, found in another case"):
        wid = open_screen(tb, "Label3")
        Viewer(tb, wid, THESES).wait_colour(course.PAGE_COLOURS["theses"], "STR.VZL.HTM to show")
        tb.leave(THESES, wid)

    viewer_wid = None
    with run.case("the links page (LAB1.HTM for lab1.htm) shows"):
        viewer_wid = open_screen(tb, "Label12")
        view = Viewer(tb, viewer_wid, FORM["Form10"])
        view.wait_colour(course.LINKS_COLOUR, "the links page to show")
    if viewer_wid is None:
        return

    for index, (key, href, *_rest) in enumerate(course.LINKS):
        outcome, expected = OUTCOMES[key]
        with run.case(f"link {key} ({href}): {outcome}"):
            d.activate(viewer_wid)
            wait_until(lambda: d.active_window() == viewer_wid, 3, "the viewer to be active")
            view.wait_colour(course.LINKS_COLOUR, "the links page to show", timeout=5)
            before = len(handed(record))
            windows_before = {w for w, _ in d.viewable_windows(WM_CLASS)}
            view.click_link(index)
            if outcome == "view":
                view.wait_colour(expected, f"{href} to show in the view")
                d.key("alt+Left")
            elif outcome == "pdf":
                # The PDF viewer's dark grey backdrop round a white page.
                def pdf_shown():
                    edge, page = view.colour(4, 300), view.colour(view.width() // 2, 300)
                    return max(edge) < 140 and max(edge) - min(edge) < 30 and min(page) > 240
                wait_until(pdf_shown, 15, f"the PDF viewer to show its page (the view shows "
                                          f"{view.colour(4, 300)} at its edge, {view.colour(view.width() // 2, 300)} "
                                          f"in the middle)")
                run.keep(d.settle(None), f"pdf-{key}")
                d.key("alt+Left")
            elif outcome == "program":
                got = wait_until(lambda: handed(record)[before:], 8, "the desktop's program to be started")
                want = os.path.realpath(os.path.join(root, b"1", expected.encode()))
                check(len(got) == 1 and os.path.realpath(got[0]) == want,
                      f"the program was given {got}, expected {want}")
                check(not error_boxes(d), "a message box came with the document")
            elif outcome == "refused":
                box = wait_until(lambda: (error_boxes(d) or [None])[0], 8, "the refusal's message box")
                run.keep(d.settle(None), "refusal")
                close_error_box(d, box)
                wait_until(lambda: box not in error_boxes(d), 5, "the message box to close")
                check(not handed(record)[before:], f"the script was handed over: {handed(record)[before:]}")
                check(not os.path.exists(home_marker), "the script ran")
            elif outcome == "browser":
                # Asked first, in a box of its own; nothing leaves before the answer.
                box = wait_until(lambda: (address_boxes(d) or [None])[0], 8, f'the box "{ADDRESS_BOX}"')
                run.keep(d.settle(None), f"address-{key}")
                check(not handed(record)[before:], f"handed over before the answer: {handed(record)[before:]}")
                answer_address_box(d, box, open_it=True)
                wait_until(lambda: box not in address_boxes(d), 5, "the box to close")
                got = wait_until(lambda: handed(record)[before:], 8, "the desktop's browser to be started")
                check(got == [expected.encode()], f"the browser was given {got}, expected {expected}")
                time.sleep(0.5)
                new = [n for w, n in d.viewable_windows(WM_CLASS) if w not in windows_before]
                check(not new, f"a window opened for an external address: {new}")
            elif outcome == "window":
                title, colour = expected
                wid = d.wait_window(title, WM_CLASS, 10)
                g = d.geometry(wid)
                wait_until(lambda: like(d.screenshot((g.x + 700, g.y + 20, 3, 3)).pixel(1, 1), colour), 10,
                           f'the window "{title}" to show its page')
                run.keep(d.settle(None), f"window-{key}")
                tb.close_box(wid)
                wait_until(lambda: not d.find_windows(title, WM_CLASS), 5, f'"{title}" to close by its close box')
            view.wait_colour(course.LINKS_COLOUR, "the links page to be back", timeout=8)

    with run.case("a page's alert waits for its screen and then shows as a Russian message box"):
        wid = open_screen(tb, "Label10")
        box = wait_until(lambda: (page_dialogs(d) or [None])[0], 10, f'a box titled "{PAGE_DIALOG}"')
        # In front of its screen: the box's own face, not the white page under it.
        g = d.geometry(box)
        wait_until(lambda: not like(d.screenshot((g.x + 8, g.y + g.height - 8, 3, 3)).pixel(1, 1), (255, 255, 255), 6),
                   5, "the page dialog to be drawn in front of its screen")
        run.keep(d.settle(None), "page-dialog")
        close_error_box(d, box)
        wait_until(lambda: not page_dialogs(d), 5, "the page dialog to close")
        tb.leave(FORM["Form17"], wid)

    with run.case("a page cannot read outside the folder nor go to the web by itself"):
        wid = open_screen(tb, "Label13")
        guard = Viewer(tb, wid, FORM["Form18"])
        wait_until(lambda: not like(guard.colour(), course.GUARD_WAIT), 10, "the page's reads to end")
        check(like(guard.colour(), course.GUARD_OK),
              f"the outside file was read or the inside one was not (the page shows {guard.colour()})")
        check(not any(b"leak" in h for h in handed(record)), f"the page reached the web: {handed(record)}")
        tb.leave(FORM["Form18"], wid)

    with run.case('"Видео 1" plays from the lower-case video/ folder'):
        wid = open_screen(tb, "Label30")
        tb.play_clip(wid, 1)
        check(not error_boxes(d), "the clip was refused")
        tb.leave(VIDEO, wid)

    with run.case('"Презентация 1" hands PRESENT/1.PPSX to the desktop'):
        wid = open_screen(tb, "Label28")
        before = len(handed(record))
        d.click_in(wid, *tb.screen_point(PRESENTATIONS, PRESENTATION_TITLES[0]))
        got = wait_until(lambda: handed(record)[before:], 8, "the slide show's program to be started")
        want = os.path.realpath(os.path.join(root, b"PRESENT", b"1.PPSX"))
        check(len(got) == 1 and os.path.realpath(got[0]) == want, f"the program was given {got}, expected {want}")


if __name__ == "__main__":
    main(body, "course_links", __doc__)
