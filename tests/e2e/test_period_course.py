#!/usr/bin/python3
"""A course as made on Windows in the 2000s and copied to a Linux lab (make_period_course.py),
on the real program: each picture under a name the copy damaged shows, and so does a page
under one; a link to the author's C:\\ disk opens the course's copy, one to a file the course
lacks says so; a page converted to UTF-8 with its old declaration reads right; a word found
only behind a frameset's table of contents is found, and opens in its frameset."""

import os
import time

import make_period_course as course
from desktop import check, main, wait_until
from test_search import bind_letters
from textbook import CAPTION, FORM, VIEWER_VIEW, Textbook


def near(p, q, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def where(img, colour, step=2):
    """The points of (sampled) pixels of that colour, in the picture's coordinates."""
    return [(x, y) for y in range(0, img.height, step) for x in range(0, img.width, step)
            if near(img.pixel(x, y), colour)]


def share(img, colour, step=4):
    n = sum(1 for y in range(0, img.height, step) for x in range(0, img.width, step)
            if near(img.pixel(x, y), colour))
    return n / max(1, len(range(0, img.height, step)) * len(range(0, img.width, step)))


class View:
    def __init__(self, tb, wid, form):
        self.d, self.wid = tb.desktop, wid
        self.region = tb.view_on_screen(wid, VIEWER_VIEW, FORM[form].scaled)

    def shot(self):
        return self.d.screenshot(self.region)

    def wait_colour(self, colour, what, least=0.3, timeout=10):
        wait_until(lambda: share(self.shot(), colour) >= least, timeout, what)

    def click_colour(self, colour, what):
        points = wait_until(lambda: where(self.shot(), colour) or None, 10, f"{what} to be drawn")
        x = sum(p[0] for p in points) // len(points)
        y = sum(p[1] for p in points) // len(points)
        self.d.click(self.region[0] + x, self.region[1] + y)


def open_viewer(tb, label):
    wid = tb.open_from_menu(label)
    return wid, View(tb, wid, CAPTION[label].opens)


def body(run):
    d = run.desktop
    parent = os.path.join(run.tmp, "period")
    os.makedirs(parent)
    run.content = course.make(parent, run.args.content)
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return

    wid = None
    with run.case("the Word page opens (lab2.htm)"):
        wid, view = open_viewer(tb, "Label15")
        view.wait_colour(course.COLOURS["word"], "its own picture from lab2.files", least=0.001)
    if wid is not None:
        for key in ["cp866", "cp1251", "cp437", "unzip", "mac", "folder"]:
            with run.case(f"a picture under a damaged name shows: {key}"):
                view.wait_colour(course.COLOURS[key], f"the {key} picture to be drawn", least=0.001)
        run.keep(d.settle(view.region), "damaged-names")
        with run.case("a page under a damaged name opens"):
            view.click_colour(course.BLOCKS["damaged page"], "the link to the damaged page")
            view.wait_colour(course.BACKGROUNDS["damaged page"], "the damaged page to show")
        tb.leave(FORM["Form14"], wid)

    wid = None
    with run.case("the page of links to the author's disk opens (lab5.htm)"):
        wid, view = open_viewer(tb, "Label10")
        view.wait_colour(course.BLOCKS["author"], "its links to be drawn", least=0.001)
    if wid is not None:
        with run.case("a picture from D:\\ on the author's disk shows the course's copy"):
            view.wait_colour(course.COLOURS["author"], "the picture to be drawn", least=0.001)
        with run.case("a C:\\ link opens the course's copy of its page"):
            view.click_colour(course.BLOCKS["author"], "the C:\\ link")
            view.wait_colour(course.BACKGROUNDS["author page"], "the course's copy to show")
            d.key("alt+Left")
            view.wait_colour(course.BLOCKS["author missing"], "the links to be back", least=0.001)
        with run.case("a link to a file the course lacks shows a page that says so"):
            view.click_colour(course.BLOCKS["author missing"], "the link to the missing file")
            # A white page with dark text, no block of the links page left.
            wait_until(lambda: share(view.shot(), (255, 255, 255)) > 0.8
                       and not where(view.shot(), course.BLOCKS["author"]), 10, "the message page to show")
            run.keep(d.settle(view.region), "not-in-course")
        tb.leave(FORM["Form17"], wid)

    with run.case("the page converted to UTF-8 reads right (lab6.htm)"):
        wid, view = open_viewer(tb, "Label13")
        wait_until(lambda: share(view.shot(), course.BACKGROUNDS["converted right"]) > 0.3
                   or share(view.shot(), course.BACKGROUNDS["converted wrong"]) > 0.3, 10, "the page to show")
        check(share(view.shot(), course.BACKGROUNDS["converted right"]) > 0.3, "the page reads its title garbled")
        tb.leave(FORM["Form18"], wid)

    wid = None
    with run.case("a viewer to search from opens"):
        wid, view = open_viewer(tb, "Label12")
        wait_until(lambda: d.screenshot(view.region).dominant_share() < 0.97, 10, "the page to be drawn")
    if wid is None:
        return
    with run.case("the word behind the frameset's table of contents is listed"):
        bind_letters(d, course.FRAME_WORD)
        time.sleep(0.5)
        region = view.region
        d.click(region[0] + region[2] // 2, region[1] + region[3] - 20)
        time.sleep(0.5)
        before = d.settle(region)
        d.key("ctrl+shift+f")
        half = region[2] // 2
        bar = (region[0] + half, region[1], half, region[3] // 16)
        wait_until(lambda: d.screenshot(bar).difference(before.crop(half, 0, half, region[3] // 16),
                                                              tolerance=8) > 0.1, 10, "the find bar to show")
        time.sleep(0.2)
        d.key("ctrl+a")
        d.run("xdotool", "type", "--delay", "150", course.FRAME_WORD)
        top, height = region[3] // 16, region[3] // 4 - region[3] // 16
        below = (region[0] + half, region[1] + top, half, height)
        wait_until(lambda: d.screenshot(below).difference(before.crop(half, top, half, height)) > 0.05,
                   15, "the list of matches to show")
        run.keep(d.settle((region[0] + half, region[1], half, region[3] // 2)), "frame-word-listed")
    with run.case("the match opens its frameset on its screen, the page in its frame"):
        d.key("Return")
        title = FORM["Form15"].title
        shown = wait_until(lambda: d.active_window() if dict(d.windows()).get(d.active_window()) == title
                           else None, 10, f'"{title}" to be the active window')
        framed = View(tb, shown, "Form15")
        framed.wait_colour(course.BACKGROUNDS["frame word"], "the page with the word in the main frame")
        framed.wait_colour(course.BACKGROUNDS["toc"], "the table of contents beside it", least=0.05)
        run.keep(d.settle(framed.region), "frame-word-opened")


if __name__ == "__main__":
    main(body, "period_course", __doc__)
