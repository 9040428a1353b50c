#!/usr/bin/python3
"""Every screen by keyboard, typed with real keys: Tab and Shift+Tab to a caption (its plate
gets a yellow frame), Return or Space to do what a click does, Escape for the way back; on
the video lessons the seek strip under the pointer, Space to pause, F for the whole display."""

import os
import time

from desktop import check, main, wait_until
from textbook import (MENU_TITLE, PRESENTATIONS, THESES, VIDEO, VIDEO_PANEL, VIEWER_VIEW,
                      WM_CLASS, Textbook, recorded, register_recorder)

# Design boxes of plates on the main menu and the video lessons screen.
MENU_PLATE_VIDEO = (46, 234, 252, 50)  # under "Видеоуроки"
MENU_PLATE_THESES = (45, 168, 252, 50)  # under "Тезисы лекций"
VIDEO_PLATE_1 = (6, 64, 185, 43)  # under "Видео 1"
PRESENTATION_PLATE_1 = (273, 103, 252, 50)


def yellow_share(img):
    """The share of pixels that are the frame's yellow."""
    if img.width * img.height == 0:
        return 0.0
    n = sum(1 for y in range(img.height) for x in range(img.width)
            if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 90)(img.pixel(x, y)))
    return n / (img.width * img.height)


def body(run):
    d = run.desktop
    env, record = register_recorder(run.tmp)
    tb = Textbook(run).start(env)
    if not tb.menu_reached():
        return

    def press(keys, wid):
        d.activate(wid)
        wait_until(lambda: d.active_window() == wid, 3, f"window {hex(wid)} to be active")
        for k in keys.split():
            d.key(k)
            time.sleep(0.05)

    def menu_plate(box):
        g = d.geometry(tb.menu)
        left, top, w, h = tb.scaled(box)
        return (g.x + left, g.y + tb.menu_bar_height + top, w, h)

    def framed(region, what):
        wait_until(lambda: yellow_share(d.screenshot(region)) > 0.08, 3, f"the yellow frame on {what}")

    def unframed(region, what):
        share = yellow_share(d.screenshot(region))
        check(share < 0.02, f"{what} has a frame it should not have ({share:.1%} yellow)")

    with run.case("main menu: no frame before a key is pressed"):
        unframed(menu_plate(MENU_PLATE_THESES), '"Тезисы лекций"')

    with run.case('main menu: Tab, Tab frames "Видеоуроки", Shift+Tab goes back to "Тезисы лекций"'):
        press("Tab Tab", tb.menu)
        framed(menu_plate(MENU_PLATE_VIDEO), 'the plate of "Видеоуроки"')
        unframed(menu_plate(MENU_PLATE_THESES), '"Тезисы лекций"')
        press("shift+Tab", tb.menu)
        framed(menu_plate(MENU_PLATE_THESES), 'the plate of "Тезисы лекций"')
        unframed(menu_plate(MENU_PLATE_VIDEO), '"Видеоуроки"')

    def open_by_keys(keys, title):
        before = {w for w, _ in d.viewable_windows(WM_CLASS)}
        press(keys, tb.menu)
        return wait_until(lambda: next((w for w, n in d.viewable_windows(WM_CLASS)
                                        if n == title and w not in before), None), 10, f'"{title}" to open')

    theses = None
    with run.case('main menu: Return on "Тезисы лекций" opens the lecture theses'):
        theses = open_by_keys("Return", THESES.title)
    if theses:
        with run.case("lecture theses: five Tabs and Return load topic 5"):
            view = tb.region_on_screen(theses, VIEWER_VIEW, inset=6)
            before = d.settle(view)
            press("Tab Tab Tab Tab Tab Return", theses)
            wait_until(lambda: d.screenshot(view).difference(before) > 0.02, 10, "the view to show another page")
        with run.case("lecture theses: Escape hides the screen, also with the keyboard in the page"):
            # A click in the page gives it the keyboard; the page would keep Escape to itself.
            x, y, w, h = view
            d.click(x + w // 2, y + h // 2)
            time.sleep(0.3)
            d.key("Escape")
            d.wait_viewable(theses, False, 5, "the lecture theses to hide on Escape")

    video = None
    with run.case('main menu: Tab, Space on "Видеоуроки" opens the video lessons'):
        d.activate(tb.menu)
        video = open_by_keys("Tab space", VIDEO.title)
    if video:
        panel = tb.region_on_screen(video, VIDEO_PANEL, inset=4)
        with run.case('video lessons: Tab frames "Видео 1", Return plays it'):
            background = d.settle(panel)
            press("Tab", video)
            framed(tb.region_on_screen(video, VIDEO_PLATE_1, inset=0), 'the plate of "Видео 1"')
            press("Return", video)
            wait_until(lambda: d.screenshot(panel).difference(background) > 0.2, 10,
                       "the clip's picture in the panel")

        with run.case("video lessons: Space pauses the clip and Space again resumes it"):
            press("space", video)
            time.sleep(0.3)
            a = d.screenshot(panel)
            time.sleep(0.6)
            b = d.screenshot(panel)
            check(a.difference(b, tolerance=16) < 0.002, "the picture went on changing after Space")
            press("space", video)
            wait_until(lambda: d.screenshot(panel).difference(b, tolerance=16) > 0.005, 3,
                       "the picture to move again after the second Space")

        with run.case("video lessons: a seek strip shows at the bottom of the picture under the pointer"):
            px, py, pw, ph = panel
            d.move(px + pw // 2, py + ph // 3)
            d.move(px + pw // 2 + 5, py + ph // 3 + 5)
            # The panel's region is cut to what shows, 4 pixels in from each edge; the strip
            # lies along the bottom of what shows, its track across its middle.
            bottom = py + ph + 4
            band = (px + 40, bottom - 4, pw - 120, 2)
            # The strip is dark, with a light track across it.
            dark = lambda: d.screenshot(band).dominant_share() > 0.5 and \
                sum(d.screenshot(band).pixel(5, 1)) < 200
            wait_until(dark, 3, "the dark strip along the bottom of the picture")
            run.keep(d.screenshot(), "seek-strip")
            d.move(5, d.height - 5)
            wait_until(lambda: not dark(), 3, "the strip to go when the pointer leaves the picture")

        with run.case("video lessons: F shows the picture on the whole display, Escape brings it back"):
            press("f", video)

            def whole():
                for w, _ in d.viewable_windows(WM_CLASS):
                    geo = d.geometry(w)
                    if geo and (geo.width, geo.height) == (d.width, d.height):
                        return w
                return None

            wait_until(whole, 5, "a window the size of the display")
            run.keep(d.screenshot(), "whole-display")
            d.key("Escape")
            wait_until(lambda: not whole(), 5, "the whole-display picture to end on Escape")
            check(d.geometry(video).viewable, "the video lessons screen went away with the whole display")

        with run.case("video lessons: Escape hides the screen"):
            press("Escape", video)
            d.wait_viewable(video, False, 5, "the video lessons to hide on Escape")

    present = None
    with run.case('main menu: "Презентации" by keys'):
        d.activate(tb.menu)
        present = open_by_keys("Tab Return", PRESENTATIONS.title)
    if present:
        with run.case('presentations: Tab and Return hand "Презентация 1" to the desktop'):
            framed_region = tb.region_on_screen(present, PRESENTATION_PLATE_1, scaled=False, inset=0)
            press("Tab", present)
            framed(framed_region, 'the plate of "Презентация 1"')
            before = len(recorded(record))
            press("Return", present)
            got = wait_until(lambda: recorded(record)[before:], 6, "the registered program to be started")
            expected = os.path.realpath(os.path.join(run.content, "Present", "1.ppsx"))
            check(os.path.realpath(got[0]) == expected, f"the desktop was given {got}, expected {expected}")
        with run.case('presentations: Shift+Tab reaches "Закрыть", Return hides the screen'):
            wait_until(lambda: d.geometry(present).viewable, 3, "the presentations screen to be back")
            press("shift+Tab Return", present)
            d.wait_viewable(present, False, 5, 'the presentations to hide on "Закрыть"')

    with run.case('about the author: Tab and Return on "Выход" hide it, with no pointer near'):
        author = tb.open_from_menu("N2")
        press("Tab Return", author)
        d.wait_viewable(author, False, 5, 'the about-author screen to hide on "Выход"')

    with run.case("the main menu is still there"):
        check(d.find_windows(MENU_TITLE, WM_CLASS), "the main menu went away")


if __name__ == "__main__":
    main(body, "keyboard", __doc__)
