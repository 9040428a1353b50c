#!/usr/bin/python3
"""The program ends at once and completely, with a clip playing and several screens open:
by "Выход" in the main menu's menu bar (--how menu) or by SIGTERM (--how sigterm). Exit
code 0 within two seconds, and no process of the program, browser helpers included, left."""

import argparse
import os
import signal
import time

from desktop import WindowEvents, check, main, wait_until
from textbook import WM_CLASS, Textbook

EXIT_WITHIN = 2.0
HELPERS_GONE_WITHIN = 1.0


def open_several(run, tb):
    """A document viewer, the about-author screen and a playing clip, as a student leaves them."""
    with run.case("a document viewer and the about-author screen open"):
        tb.open_from_menu("Label12")
        tb.open_from_menu("N2")
    with run.case("a clip plays"):
        # "Видео 5" is the longest clip: it still plays when the end comes.
        tb.play_clip(tb.open_from_menu("Label30"), 5)


def body(run, how):
    d = run.desktop
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return
    open_several(run, tb)
    program = run.program
    with run.case("the program's browser helpers are running"):
        helpers = [cmd for pid, cmd in program.leftovers() if pid != program.pid]
        check(any("QtWebEngineProcess" in c for c in helpers), f"no browser helper among {helpers}")

    shown = [w for w, _ in d.viewable_windows(WM_CLASS)]
    rects = [d.frame_rect(w) or d.geometry(w).rect() for w in shown]
    events = [WindowEvents(d, w) for w in shown] if how == "menu" else []
    picture = None
    with run.case(f"{how}: exit code 0 within {EXIT_WITHIN:g} s"):
        if how == "menu":
            d.activate(tb.menu)
            wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
            t0 = time.monotonic()
            tb.click_menu_item(1)
            # The picture of the display just after the first window left it.
            wait_until(lambda: any(e.first("UnmapNotify", t0) for e in events), EXIT_WITHIN, "a window to go")
            picture = d.screenshot()
        else:
            t0 = time.monotonic()
            os.kill(program.pid, signal.SIGTERM)
        code = program.wait_exit(EXIT_WITHIN)
        took = time.monotonic() - t0
        check(code is not None, f"still running {EXIT_WITHIN:g} s after the request")
        print(f"     ended after {took:.2f} s", flush=True)
        check(code == 0, f"exit code {code}")

    if how == "menu":
        with run.case("every window leaves the screen at once"):
            for e in events:
                e.stop()
            gone = [e.first("UnmapNotify", t0) for e in events]
            check(all(gone), f"{gone.count(None)} of {len(gone)} windows were never unmapped")
            spread = max(gone) - min(gone)
            print(f"     {len(gone)} windows unmapped within {spread * 1000:.0f} ms", flush=True)
            # On the next frame nothing of the program is left: only the bare desktop.
            for x, y, w, h in rects:
                region = picture.crop(max(0, x), max(0, y), min(w, d.width - x), min(h, d.height - y))
                check(region.dominant_share() > 0.99,
                      f"a window at {x},{y} {w}x{h} was still on the screen after the first had gone")
            check(spread < 0.1, f"the windows went one by one over {spread * 1000:.0f} ms")

    with run.case("no process of the program left"):
        check(not program.running(), "the program itself is still running")
        try:
            wait_until(lambda: not program.leftovers(), HELPERS_GONE_WITHIN, "the program's helpers to end")
        except AssertionError:
            raise AssertionError(f"left running: {program.leftovers()}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--how", choices=("menu", "sigterm"), default="menu")
    how = parser.parse_known_args()[0].how
    main(lambda run: body(run, how), f"program-end-{how}", __doc__)
