#!/usr/bin/python3
"""A crashed part: the web engine's renderer processes are killed while pages are shown. The
program goes on; the page on view in the active window comes back at once, as it was left
(the topic page on the theses screen, not its opening page), one in a window behind when that
window is brought to the front, and every other screen shows its page when it is next opened. Then a clip whose file is cut short while it plays: it ends there (or, should the
media layer call it an error, that is reported and ends the clip), and the next clip plays."""

import os
import signal
import time

from reliability import (FORM, TOPIC_BOXES, VIDEO_PANEL, VIEWER_PAGES, Textbook, check, clip_colour,
                         crash_signs, dismiss_error_box, error_boxes, log_tail, make_clip, mean_colour, open_screen,
                         open_every_screen, page_colour, renderers, shown_clip, view_region, wait_colour,
                         wait_until, write_content)
from desktop import main

LONG_CLIP = 5  # made long enough to be cut short while it plays


def body(run):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"))
    make_clip(os.path.join(root, "Video", f"{LONG_CLIP}.avi"), clip_colour(LONG_CLIP), seconds=60)
    run.content = root
    tb = Textbook(run).start()
    program = run.program
    if not tb.menu_reached():
        return

    lab5 = theses = None
    with run.case("a document viewer and the theses screen on topic 5 are on view"):
        lab5 = open_screen(tb, "Form17")
        wait_colour(tb, view_region(tb, "Form17", lab5), page_colour("lab5.htm"), "lab5.htm to show")
        theses = open_screen(tb, "Form16")
        left, top, w, h = tb.scaled(TOPIC_BOXES[4])
        d.click_in(theses, left + 10, top + h // 2)
        wait_colour(tb, view_region(tb, "Form16", theses), page_colour("t5.htm"), "topic 5 to show")
    if not theses:
        return

    with run.case("the renderers are killed; the program goes on"):
        killed = renderers(program)
        check(killed, "no renderer process of the program found")
        for pid in killed:
            os.kill(pid, signal.SIGKILL)
        wait_until(lambda: not set(killed) & set(renderers(program)), 5, "the killed renderers to be gone")
        time.sleep(0.5)
        check(program.running(), f"the program ended with its renderers:\n{log_tail(program.log_path)}")
        print(f"     killed renderer(s) {killed}", flush=True)

    with run.case("the page on view comes back at once: topic 5, not the opening page"):
        wait_colour(tb, view_region(tb, "Form16", theses), page_colour("t5.htm"), "topic 5 to show again")
        check(renderers(program), "no new renderer")

    with run.case("the viewer behind shows its page when it is brought to the front"):
        tb.leave(FORM["Form16"], theses)
        d.activate(lab5)
        wait_colour(tb, view_region(tb, "Form17", lab5), page_colour("lab5.htm"), "lab5.htm to show again")
        # Its back control lies where the theses screen's was: a click on it just after that
        # one is a click of its own, not the second half of a double click.
        tb.leave(FORM["Form17"], lab5)

    def visit(name, wid):
        if name in VIEWER_PAGES:
            page = "t5.htm" if name == "Form16" else VIEWER_PAGES[name]
            with run.case(f"{name} shows 1/{page} again"):
                wait_colour(tb, view_region(tb, name, wid), page_colour(page), f"{name} to show 1/{page}")

    with run.case("every screen still opens and closes"):
        open_every_screen(tb, visit)
        check(not error_boxes(d), "an error was reported")

    video = None
    with run.case("a clip cut short while it plays ends there; the program goes on"):
        video = open_screen(tb, "Form29")
        panel = tb.region_on_screen(video, VIDEO_PANEL, inset=8)
        tb.play_clip(video, LONG_CLIP)
        wait_until(lambda: shown_clip(d.screenshot(panel)) == LONG_CLIP, 5, f"clip {LONG_CLIP} to show")
        time.sleep(1.0)
        with open(os.path.join(root, "Video", f"{LONG_CLIP}.avi"), "r+b") as f:
            f.truncate(0)
        # The media layer takes a file that ends early for the end of the clip; should it
        # take it for an error, that error is reported and closes the clip.
        time.sleep(3)
        if error_boxes(d):
            dismiss_error_box(d)
            print("     reported as an error", flush=True)
        check(program.running(), "the program ended")

    with run.case("the next clip plays"):
        if video is None:
            video = open_screen(tb, "Form29")
        panel = tb.region_on_screen(video, VIDEO_PANEL, inset=8)
        tb.play_clip(video, 3)
        try:
            wait_until(lambda: shown_clip(d.screenshot(panel)) == 3, 5, "")
        except AssertionError:
            raise AssertionError(f"the panel shows {mean_colour(d.screenshot(panel))}, not clip 3") from None
        check(not error_boxes(d), "an error was reported")
        tb.leave(FORM["Form29"], video)

    with run.case("still running, no crash in the output"):
        check(program.running(), f"the program ended:\n{log_tail(program.log_path)}")
        signs = crash_signs(program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))


if __name__ == "__main__":
    main(body, "renderer-crash", __doc__)
