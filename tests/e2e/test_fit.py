#!/usr/bin/python3
"""Every section within reach: on this display and desktop every caption of the main menu,
the video titles, the pause picture, the topic captions, the about-author "Выход" and every
back button lie inside their screen's client area and inside the display; a click on each
main menu caption opens its screen; a viewer scrolled to its end shows its last line."""

import os

from desktop import check, main, mul_div, scale_box, wait_until, wide_screen_scale
from textbook import (AUTHOR, FORM, MENU_CAPTIONS, VIDEO, VIDEO_PANEL, VIDEO_TITLE_BOXES, VIEWER_VIEW,
                      Textbook, dismiss_error_box, error_boxes)

SPLASH_CLIENT = (705, 373)
BACK_BUTTON = (196, 30)  # its picture's size, grown with its screen
PAUSE_PICTURE = (72, 624, 48, 48)  # its picture's size, grown with its screen, in its box's top-left corner
TOPIC_BOXES = [(52, 62, 86, 33), (48, 118, 86, 33), (51, 176, 86, 33), (50, 239, 86, 33),
               (50, 298, 86, 33), (51, 359, 86, 33), (47, 419, 86, 33), (51, 479, 86, 33),
               (50, 539, 86, 33), (47, 598, 99, 33), (43, 658, 99, 33)]
AUTHOR_EXIT = (570, 395, 57, 25)

# The viewer scrolled to its end, and the page it is given: long, its last line a bar of a
# colour found nowhere else, flush with the page's bottom edge.
END_CAPTION = "Label27"
END_PAGE = os.path.join("1", "lab15.htm")
END_BAR = (255, 0, 255)
END_BAR_HEIGHT = 24
END_PAGE_HTML = (
    "<!DOCTYPE html><html><head><meta charset='utf-8'></head>"
    "<body style='margin:0;background:#fff;font:16px sans-serif'>"
    + "".join(f"<p style='margin:0 8px;height:24px'>Строка {n}</p>" for n in range(1, 121))
    + f"<div style='height:{END_BAR_HEIGHT}px;background:#ff00ff'></div></body></html>"
)


def scale(box, t, m):
    """A design box as the program scales it: by t/13 at load time, then by m/100, edges first."""
    return scale_box(scale_box(box, t, 13), m, 100)


class Fit:
    def __init__(self, run, tb):
        self.run, self.tb, self.d = run, tb, run.desktop
        self.t = 13
        self.m = 100

    def learn_scale(self):
        """The load-time text height, from the splash screen's client area (enlarged by it
        alone), and from it the wide-screen percentage."""
        g = self.d.geometry(self.tb.splash)
        found = [t for t in range(8, 60) if (mul_div(SPLASH_CLIENT[0], t, 13), mul_div(SPLASH_CLIENT[1], t, 13))
                 == (g.width, g.height)]
        check(found, f"the splash screen's client area {g.width}x{g.height} fits no text height")
        self.t = found[0]
        self.m = wide_screen_scale(self.d.width, self.d.height, self.t)
        print(f"     text height {self.t}, wide-screen percentage {self.m}", flush=True)

    def box(self, design, scaled=True, size=None):
        x, y, w, h = scale(design, self.t, self.m if scaled else 100)
        if size:
            w, h = size
        return x, y, w, h

    def inside(self, wid, what, box, top_offset=0, upper_half=False):
        """The box (client coordinates below top_offset) lies inside the window's client area
        and the display; with upper_half, its upper half does."""
        g = self.d.geometry(wid)
        x, y, w, h = box
        y += top_offset
        bottom = y + (h // 2 if upper_half else h)
        problems = []
        if x < 0 or y < top_offset or x + w > g.width or bottom > g.height:
            problems.append(f"client area {g.width}x{g.height}")
        if g.x + x < 0 or g.y + y < 0 or g.x + x + w > self.d.width or g.y + bottom > self.d.height:
            problems.append(f"display {self.d.width}x{self.d.height} (window at {g.x},{g.y})")
        check(not problems, f"{what} at {x},{y} {w}x{h} reaches past the " + " and the ".join(problems))


def write_end_page(content_root):
    path = os.path.join(content_root, END_PAGE)
    os.remove(path)  # the copy may share the file with the sample content
    with open(path, "w", encoding="utf-8") as f:
        f.write(END_PAGE_HTML)


def bar_rows(img):
    """How many rows of the picture are the end bar's colour across their middle."""
    def like(p):
        return all(abs(a - b) <= 30 for a, b in zip(p, END_BAR))

    xs = [img.width * k // 8 for k in range(1, 8)]
    return sum(1 for y in range(img.height) if all(like(img.pixel(x, y)) for x in xs))


def body(run):
    d, tb = run.desktop, Textbook(run)
    write_end_page(run.content)
    tb.start()
    fit = Fit(run, tb)
    with run.case("main menu reached"):
        tb.wait_splash()
        fit.learn_scale()
        tb.wait_menu()
        tb.wait_on_work_area(tb.menu)
        tb.learn_menu_bar()
    if not tb.menu_bar_height:
        return
    mbh = tb.menu_bar_height
    lowest = max(MENU_CAPTIONS, key=lambda c: c.box[1])
    # Where the program puts things, at this text height and percentage.
    tb.menu_point = lambda c: (fit.box(c.box)[0] + 6, fit.box(c.box)[1] + min(fit.box(c.box)[3] // 2, 8) + mbh)
    tb.screen_point = lambda screen, xy, dx=10, dy=10: (fit.box(xy + (1, 1), screen.scaled)[0] + dx,
                                                        fit.box(xy + (1, 1), screen.scaled)[1] + dy)

    with run.case("every main menu caption lies inside the client area and the display"):
        for c in MENU_CAPTIONS:
            # At 768 lines the lowest caption shows its upper half, as at 1024 x 768 by design.
            fit.inside(tb.menu, f'"{c.text}"', fit.box(c.box), mbh, upper_half=(c is lowest and d.height <= 768))
        run.keep(d.screenshot(), "main menu")

    for c in MENU_CAPTIONS:
        screen = FORM[c.opens]
        with run.case(f'"{c.text}" opens "{screen.title}" and its back control lies within reach'):
            wid = tb.open_from_menu(c.label)
            if screen.exit_kind == "back":
                tb.wait_on_work_area(wid)
                fit.inside(wid, "the back button", fit.box(screen.exit_point + BACK_BUTTON, screen.scaled))
            else:
                fit.inside(wid, "the exit caption", fit.box(screen.exit_point + (60, 20), screen.scaled))
            if screen is VIDEO:
                for n, b in enumerate(VIDEO_TITLE_BOXES, 1):
                    fit.inside(wid, f'"Видео {n}"', fit.box(b))
                fit.inside(wid, "the pause picture", fit.box(PAUSE_PICTURE))
                play_lowest_clip(run, fit, wid)
            if c.opens == "Form16":
                for n, b in enumerate(TOPIC_BOXES, 1):
                    fit.inside(wid, f'"Тема {n}"', fit.box(b))
            if c.label == END_CAPTION:
                scrolled_to_end(run, fit, wid)
            tb.leave(screen, wid)
            if error_boxes(d):
                dismiss_error_box(d)
                raise AssertionError(f'leaving "{screen.title}" reported an error')

    with run.case('"Об Авторе" opens the author page and its "Выход" lies within reach'):
        wid = tb.open_from_menu("N2")
        fit.inside(wid, '"Выход"', fit.box(AUTHOR_EXIT))
        run.keep(d.screenshot(), "about the author")
        tb.leave(AUTHOR, wid)


def play_lowest_clip(run, fit, wid):
    """A click on the lowest title, "Видео 10", plays its clip in the panel."""
    d = run.desktop
    g = d.geometry(wid)
    x, y, w, h = fit.box(VIDEO_PANEL)
    panel = (g.x + x + 4, g.y + y + 4, min(w, g.width - x) - 8, min(h, g.height - y, d.height - g.y - y) - 8)
    background = d.settle(panel)
    left, top, _, th = fit.box(VIDEO_TITLE_BOXES[-1])
    d.click_in(wid, left + 8, top + th // 2)
    wait_until(lambda: d.screenshot(panel).difference(background) > 0.2, 10,
               'the picture of "Видео 10" to replace the panel\'s background')
    run.keep(d.screenshot(), "video lessons")


def scrolled_to_end(run, fit, wid):
    """The viewer's page, scrolled to its end by the keyboard, shows its last line whole."""
    d = run.desktop
    g = d.geometry(wid)
    x, y, _, _ = fit.box(VIEWER_VIEW)
    # The view takes the client area right and below its place.
    x1, y1 = min(g.x + g.width, d.width), min(g.y + g.height, d.height)
    region = (g.x + x, g.y + y, x1 - g.x - x, y1 - g.y - y)
    d.settle(region)
    d.click(region[0] + region[2] // 2, region[1] + 40)
    d.key("ctrl+End")
    try:
        wait_until(lambda: bar_rows(d.screenshot(region)) >= END_BAR_HEIGHT - 1, 5,
                   "the page's last line to come into sight")
    except AssertionError:
        raise AssertionError(f"the page's last line shows {bar_rows(d.screenshot(region))} of its "
                             f"{END_BAR_HEIGHT} rows in the visible part of the view {region}") from None
    run.keep(d.screenshot(), "viewer at its end")


if __name__ == "__main__":
    main(body, "fit", __doc__)
