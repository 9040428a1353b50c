#!/usr/bin/python3
"""Every screen uses the whole display, at its density: a viewer's page meets the client
area's right and bottom edges (no grey band), is drawn at the display's one factor (a line
of known CSS height measured on the screen), opens at its title, and reflows when the
viewer is tiled on half the display; the backdrops cover the client area; the splash card
and the presentations window open centred on the work area."""

import os

from desktop import check, main, mul_div, wait_until
from test_fit import Fit
from textbook import (FORM, PRESENTATIONS, VIDEO, VIDEO_PANEL, VIDEO_TITLE_BOXES, WM_CLASS, Textbook,
                      designed_or_centred, splash_rect)

# Lab 1, as laid out for this test: a title bar of a colour found nowhere else, 30 CSS
# pixels high, on a page of another such colour, and a link far below the first screenful
# (which a viewer must not open scrolled to).
PAGE = os.path.join("1", "lab1.htm")
TITLE_BAR = (0, 0, 255)
PAGE_COLOUR = (0, 255, 0)
TITLE_CSS_HEIGHT = 30
PAGE_HTML = (
    "<!DOCTYPE html><html><head><meta charset='utf-8'><title>lab1</title></head>"
    "<body style='margin:0;background:#0f0'>"
    f"<div style='height:{TITLE_CSS_HEIGHT}px;background:#00f;font:15px/{TITLE_CSS_HEIGHT}px sans-serif;"
    "color:#00f'>Лабораторная работа 1</div>"
    "<div style='height:3000px'></div><a href='#end'>Конец</a><div style='height:3000px'></div>"
    "</body></html>"
)
LAB1_CAPTION = "Label12"
EDGE_SLACK = 2  # pixels the view's edges may stand off the client area's


def like(p, q, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def write_page(content_root):
    path = os.path.join(content_root, PAGE)
    os.remove(path)  # the copy may share the file with the sample content
    with open(path, "w", encoding="utf-8") as f:
        f.write(PAGE_HTML)


def column_run(img, x, colour, y0=0):
    """The rows from y0 down, in column x, of the colour: (first, count) of the first run."""
    first = None
    for y in range(y0, img.height):
        if like(img.pixel(x, y), colour):
            if first is None:
                first = y
        elif first is not None:
            return first, y - first
    return (first, img.height - first) if first is not None else (None, 0)


def body(run):
    d, tb = run.desktop, Textbook(run)
    write_page(run.content)
    tb.start()
    fit = Fit(run, tb)
    with run.case("the splash card opens centred on the work area, at the load-time size"):
        splash = tb.wait_splash()
        fit.learn_scale()
        g = d.geometry(splash)
        want = splash_rect(d, (mul_div(705, fit.t, 13), mul_div(373, fit.t, 13)))
        check(g.rect() == want, f"splash client area is {g.rect()}, expected {want}")
        run.keep(d.screenshot(), "splash")
    with run.case("main menu reached"):
        tb.wait_menu()
        tb.wait_on_work_area(tb.menu)
        tb.learn_menu_bar()
    if not tb.menu_bar_height:
        return
    mbh = tb.menu_bar_height
    tb.menu_point = lambda c: (fit.box(c.box)[0] + 6, fit.box(c.box)[1] + min(fit.box(c.box)[3] // 2, 8) + mbh)
    tb.screen_point = lambda screen, xy, dx=10, dy=10: (fit.box(xy + (1, 1), screen.scaled)[0] + dx,
                                                        fit.box(xy + (1, 1), screen.scaled)[1] + dy)
    factor = fit.t / 13 * fit.m / 100
    print(f"     display factor {factor:.3f}", flush=True)

    with run.case("the main menu's backdrop covers the whole client area"):
        g = d.geometry(tb.menu)
        img = d.screenshot((g.x, g.y + mbh, g.width, g.height - mbh))
        grey = [(x, y) for x in (img.width - 2, img.width // 2) for y in (img.height - 2, img.height // 2)
                if like(img.pixel(x, y), (212, 208, 200), 6)]
        check(not grey, f"the window's own grey shows at {grey}")
        run.keep(d.screenshot(), "main menu")

    viewer = FORM["Form10"]
    wid = None
    with run.case("a viewer opened fresh shows its title, drawn at the display's factor"):
        wid = tb.open_from_menu(LAB1_CAPTION)
        tb.wait_on_work_area(wid)
        g = d.geometry(wid)
        x, top, _, _ = fit.box((0, 41, 1020, 670), viewer.scaled)

        def title():
            img = d.screenshot((g.x, g.y + top, g.width, g.height - top))
            return column_run(img, img.width // 2, TITLE_BAR)

        first, rows = wait_until(lambda: (lambda r: r if r[1] else None)(title()), 10, "the page's title bar")
        want = TITLE_CSS_HEIGHT * factor
        check(first is not None and first <= EDGE_SLACK,
              f"the title bar starts {first} rows below the view's top: the page opened scrolled")
        check(abs(rows - want) <= 2, f"the title bar is {rows} rows high, expected {want:.1f} at factor {factor:.3f}")
        run.keep(d.screenshot(), "viewer opened fresh")

    def edges_meet(wid, what):
        g = d.geometry(wid)
        _, top, _, _ = fit.box((0, 41, 1020, 670), viewer.scaled)
        img = d.screenshot((g.x, g.y, g.width, g.height))
        right = [x for x in range(img.width - 1, -1, -1) if like(img.pixel(x, img.height * 2 // 3), PAGE_COLOUR)]
        bottom = [y for y in range(img.height - 1, top, -1) if like(img.pixel(img.width // 3, y), PAGE_COLOUR)]
        check(right and img.width - 1 - right[0] <= EDGE_SLACK + scrollbar(img),
              f"{what}: the page stops {img.width - 1 - right[0] if right else img.width} px short of the right edge")
        check(bottom and img.height - 1 - bottom[0] <= EDGE_SLACK,
              f"{what}: the page stops {img.height - 1 - bottom[0] if bottom else img.height} px short of the bottom")

    def scrollbar(img):
        """The page's own scroll bar at the right edge, in pixels."""
        y = img.height * 2 // 3
        n = 0
        while n < min(40, img.width) and not like(img.pixel(img.width - 1 - n, y), PAGE_COLOUR):
            n += 1
        return n

    if wid is not None:
        with run.case("no grey band: the page meets the client area's right and bottom edges"):
            edges_meet(wid, "on the work area")

        with run.case("tiled on half the display, the viewer keeps its size and its page reflows"):
            wa = d.work_area()
            half = wa[2] // 2
            ext = d.frame_extents(wid) or (0, 0, 0, 0)
            d.run("wmctrl", "-i", "-r", hex(wid), "-e",
                  f"0,{wa[0]},{wa[1]},{half - ext[0] - ext[1]},{wa[3] - ext[2] - ext[3]}")
            wait_until(lambda: abs(d.frame_rect(wid)[2] - half) <= 2, 5, "the viewer to take half the display")
            d.settle((wa[0], wa[1], half, wa[3]))
            edges_meet(wid, "tiled")
            run.keep(d.screenshot(), "viewer tiled on half the display")
            # Another screen shown and hidden leaves the tiled viewer where it is.
            d.activate(tb.menu)
            author = tb.open_from_menu("N2")
            tb.leave(FORM["Form11"], author)
            check(abs(d.frame_rect(wid)[2] - half) <= 2, f"the tiled viewer was put back: {d.frame_rect(wid)}")
        d.activate(wid)
        wait_until(lambda: d.active_window() == wid, 3, "the viewer to be in front again")
        tb.leave(viewer, wid)

    with run.case("on the whole display a 4:3 clip keeps its shape, letterboxed on black"):
        vid = tb.open_from_menu("Label30")
        tb.wait_on_work_area(vid)
        g = d.geometry(vid)
        left, top, _, th = fit.box(VIDEO_TITLE_BOXES[0])
        d.click(g.x + left + 8, g.y + top + th // 2)
        px, py, pw, ph = fit.box(VIDEO_PANEL)
        panel = (g.x + px + 4, g.y + py + 4, min(pw, g.width - px) - 8, min(ph, g.height - py) - 8)
        wait_until(lambda: d.screenshot(panel).dominant_share() < 0.9, 10, "the clip's picture in the panel")
        d.activate(vid)
        d.key("f")

        def whole():
            for w, _ in d.viewable_windows(WM_CLASS):
                geo = d.geometry(w)
                if geo and (geo.width, geo.height) == (d.width, d.height):
                    return w
            return None

        wait_until(whole, 5, "a window the size of the display")
        picture_width = d.height * 4 // 3
        bar = (d.width - picture_width) // 2
        check(bar > 20, "the display is no wider than 4:3")

        def black(x):
            return all(sum(d.screenshot((x, y, 1, 1)).pixel(0, 0)) < 40 for y in (d.height // 4, d.height // 2))

        wait_until(lambda: black(bar // 2) and black(d.width - 1 - bar // 2), 5, "black bars beside the picture")
        img = d.screenshot((bar + 8, 0, picture_width - 16, d.height))
        check(img.dominant_share() < 0.9, "no picture between the black bars")
        run.keep(d.screenshot(), "whole display")
        d.key("Escape")
        wait_until(lambda: not whole(), 5, "the whole-display picture to end on Escape")
        tb.leave(VIDEO, vid)

    with run.case("the presentations window opens centred on the work area"):
        pw = tb.open_from_menu("Label28")
        frame = wait_until(lambda: d.frame_rect(pw), 5, "the presentations window's frame")
        want = designed_or_centred(d, (0, 8), frame[2:])
        try:
            wait_until(lambda: d.frame_rect(pw)[:2] == want, 10, "")
        except AssertionError:
            raise AssertionError(f"the presentations window's frame is {d.frame_rect(pw)}, expected at {want} "
                                 f"on the work area {d.work_area()}") from None
        run.keep(d.screenshot(), "presentations")
        tb.leave(PRESENTATIONS, pw)


if __name__ == "__main__":
    main(body, "layout", __doc__)
