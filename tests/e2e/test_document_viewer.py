#!/usr/bin/python3
"""A document viewer shows its page, follows a link in it, and keeps the linked page when it
is hidden and shown again."""

import os
import re
import time

from desktop import check, main, wait_until
from textbook import CAPTION, FORM, VIEWER_VIEW, Textbook

# "Лабораторная работа №1" of the middle column: reachable at every display size.
CAPTION_LABEL = "Label12"
PAGE = os.path.join("1", "lab1.htm")


def link_colour(content_root):
    """The colour the page gives its links, from its own style sheet."""
    with open(os.path.join(content_root, PAGE), encoding="utf-8", errors="replace") as f:
        m = re.search(r"\ba\s*\{\s*color:\s*#([0-9a-fA-F]{6})", f.read())
    return tuple(int(m.group(1)[i : i + 2], 16) for i in (0, 2, 4)) if m else None


def link_candidates(img, colour, near=40):
    """Click points on text drawn in the link colour on lines that also hold body text:
    links inside a paragraph. (Headings share the colour but stand alone on their lines.)"""

    def like(p, q):
        return all(abs(a - b) <= near for a, b in zip(p, q))

    lines, current = [], None
    for y in range(img.height):
        xs = [x for x in range(0, img.width, 2) if like(img.pixel(x, y), colour)]
        if xs:
            current = current or {"top": y, "xs": [], "dark": False}
            current["xs"] += xs
            current["bottom"] = y
            if any(sum(img.pixel(x, y)) < 200 and not like(img.pixel(x, y), colour) for x in range(0, img.width, 3)):
                current["dark"] = True
        elif current:
            lines.append(current)
            current = None
    points = []
    for line in lines:
        if line["bottom"] - line["top"] < 6:
            continue  # a rule, not text
        xs = sorted(set(line["xs"]))
        # The first run of link-coloured text on the line, letters joined across small gaps.
        start = end = xs[0]
        for x in xs[1:]:
            if x - end > 12:
                break
            end = x
        if line["dark"]:
            points.append(((start + end) // 2, (line["top"] + line["bottom"]) // 2))
    return points


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    screen = FORM[CAPTION[CAPTION_LABEL].opens]
    tb.menu_reached()
    wid = None
    with run.case(f'"{screen.title}" opens'):
        wid = tb.open_from_menu(CAPTION_LABEL)
    if wid is None:
        return
    region = tb.region_on_screen(wid, VIEWER_VIEW, screen.scaled)
    page = None

    with run.case("the view shows its page, not a blank view"):
        def drawn():
            img = d.screenshot(region)
            return img if img.dominant_share() < 0.97 else None

        wait_until(drawn, 10, "the page to be drawn in the view")
        page = d.settle(region)

    followed = None
    with run.case("a link in the page is followed"):
        check(page is not None, "no page to follow a link in")
        colour = link_colour(run.content)
        check(colour is not None, f"no link colour in {PAGE}")
        tried = 0
        for _ in range(8):
            for x, y in link_candidates(page, colour)[:4]:
                tried += 1
                d.click(region[0] + x, region[1] + y)
                deadline = time.monotonic() + 2
                while time.monotonic() < deadline:
                    if d.screenshot(region).difference(page) > 0.05:
                        followed = d.settle(region)
                        break
                    time.sleep(0.1)
                if followed:
                    break
            if followed:
                break
            # No link in sight: the wheel brings more of the page into the view.
            d.move(region[0] + region[2] // 2, region[1] + region[3] // 2)
            d.run("xdotool", "click", "--repeat", "3", "5")
            page = d.settle(region)
        check(followed is not None, f"none of {tried} places with link-coloured text led anywhere")
        check(followed.difference(page) > 0.05, "the linked page looks like the first page")
        run.keep(followed, "linked page")

    with run.case("hidden and shown again, the view keeps the linked page"):
        check(followed is not None, "no link was followed")
        tb.leave(screen, wid)
        again = tb.open_from_menu(CAPTION_LABEL)
        check(again == wid, "showing the screen again gave another window")
        shown = d.settle(tb.region_on_screen(wid, VIEWER_VIEW, screen.scaled))
        run.keep(shown, "shown again")
        diff = shown.difference(followed)
        check(diff < 0.01, f"{diff:.1%} of the view changed across hide and show")


if __name__ == "__main__":
    main(body, "document-viewer", __doc__)
