#!/usr/bin/python3
"""Search of the whole textbook on the real program: Ctrl+Shift+F in a document viewer lists
the matches of every page; the one chosen is shown by the screen that owns it, a viewer or the
lecture theses, with the words found in the page; a slide show's, by the presentations screen."""

import re
import time

from desktop import check, main, wait_until
from textbook import CAPTION, FORM, VIEWER_VIEW, Textbook

# "Лабораторная работа №1" of the middle column: reachable at every display size.
START_LABEL = "Label12"
# The lecture theses' view lies right of the topic column.
THESES_VIEW = (190, 41, 832, 670)

# Query, the screen that owns the first match, and its view on that screen (none: the words
# are a slide show's, which plays in the desktop's program).
CASES = [
    ("скелетную анимацию", "Form24", VIEWER_VIEW),
    ("трассировкой лучей", "Form16", THESES_VIEW),
    ("компромисс", "Form31", None),
]

# The colour the web engine marks the current hit of a find with.
ACTIVE_HIT = (255, 150, 50)


def hit_pixels(img, colour=ACTIVE_HIT, near=30):
    step = 2
    n = 0
    for y in range(0, img.height, step):
        for x in range(0, img.width, step):
            if all(abs(a - b) <= near for a, b in zip(img.pixel(x, y), colour)):
                n += 1
    return n


def bind_letters(d, text):
    """Puts the text's non-Latin letters on free keys of the display's keyboard map, for good:
    xdotool then types them with keys the map has, instead of rebinding a key for each letter
    while the program may still be reading the map (under load, letters came out wrong)."""
    free = [int(m.group(1)) for m in re.finditer(r"^keycode\s+(\d+)\s*=\s*$", d.run("xmodmap", "-pke"), re.M)]
    letters = sorted({c for c in text if ord(c) > 127})
    check(len(free) >= len(letters), f"the keyboard map has {len(free)} free keys, {len(letters)} letters to bind")
    args = []
    for k, c in zip(free, letters):
        args += ["-e", f"keycode {k} = U{ord(c):04X} U{ord(c):04X}"]
    d.run("xmodmap", *args)


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return
    wid = None
    with run.case("a document viewer opens"):
        wid = tb.open_from_menu(START_LABEL)
    if wid is None:
        return
    start = FORM[CAPTION[START_LABEL].opens]
    region = tb.view_on_screen(wid, VIEWER_VIEW, start.scaled)
    with run.case("its page is drawn"):
        wait_until(lambda: d.screenshot(region).dominant_share() < 0.97, 10, "the page to be drawn")

    with run.case("the queries' letters are on the keyboard"):
        bind_letters(d, "".join(q for q, _, _ in CASES))
        time.sleep(0.5)

    for query, owner, view in CASES:
        screen = FORM[owner]
        before = d.settle(region)
        with run.case(f'"{query}": Ctrl+Shift+F lists matches under the field'):
            d.click(region[0] + region[2] // 2, region[1] + region[3] - 20)
            # The page takes the focus a moment after the click that gave it.
            time.sleep(0.5)
            d.key("ctrl+shift+f")
            # The bar lies over the page's top right corner, and the list drops down under it;
            # letters typed before the bar is drawn may still go to the page.
            half = region[2] // 2
            bar = (region[0] + half, region[1], half, region[3] // 16)
            wait_until(lambda: d.screenshot(bar).difference(before.crop(half, 0, half, region[3] // 16),
                                                                  tolerance=8) > 0.1,
                       10, "the find bar to show")
            time.sleep(0.2)
            d.key("ctrl+a")
            d.run("xdotool", "type", "--delay", "150", query)
            # Only the list itself, below the bar: the bar alone (no match) must not pass for it.
            top, height = region[3] // 16, region[3] // 4 - region[3] // 16
            below = (region[0] + half, region[1] + top, half, height)
            wait_until(lambda: d.screenshot(below).difference(before.crop(half, top, half, height)) > 0.05,
                       15, "the list of matches to show")
            corner = (region[0] + half, region[1], half, region[3] // 2)
            run.keep(d.settle(corner), f"matches for {query}")
        shown = None
        with run.case(f'"{query}": the chosen match shows "{screen.title}" with the words found'):
            d.key("Return")

            def owner_active():
                active = d.active_window()
                return active if dict(d.windows()).get(active) == screen.title else None

            try:
                shown = wait_until(owner_active, 10, f'"{screen.title}" to be the active window')
            except Exception as e:
                active = d.active_window()
                raise AssertionError(f"{e}; active: {dict(d.windows()).get(active)!r}, "
                                     f"windows: {[t for _, t in d.windows()]}") from None
            if view is None:
                run.keep(d.screenshot(), f"found {query}")
            else:
                target = tb.region_on_screen(shown, view, screen.scaled)
                wait_until(lambda: hit_pixels(d.screenshot(target)) > 20, 10, "the words to be marked in the page")
                found = d.settle(target)
                run.keep(found, f"found {query}")
                # The mark is the find's (a picture may have the colour too): it goes with the bar.
                d.key("Escape")
                after = d.settle(target)
                check(hit_pixels(found) - hit_pixels(after) > 20,
                      f"no mark of the find went with the find bar ({hit_pixels(found)} -> {hit_pixels(after)})")
        if shown is not None and shown != wid:
            tb.leave(screen, shown)
            d.activate(wid)
            wait_until(lambda: d.active_window() == wid, 3, "the first viewer to be active again")


if __name__ == "__main__":
    main(body, "search", __doc__)
