#!/usr/bin/python3
"""The program ends at once and completely, with a clip playing and several screens open:
by "Выход" in the main menu's menu bar (--how menu) or by SIGTERM (--how sigterm). Exit
code 0 within two seconds, and no process of the program, browser helpers included, left."""

import argparse
import os
import signal
import time

from desktop import check, main, wait_until
from textbook import Textbook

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

    with run.case(f"{how}: exit code 0 within {EXIT_WITHIN:g} s"):
        if how == "menu":
            d.activate(tb.menu)
            wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
            t0 = time.monotonic()
            tb.click_menu_item(1)
        else:
            t0 = time.monotonic()
            os.kill(program.pid, signal.SIGTERM)
        code = program.wait_exit(EXIT_WITHIN)
        took = time.monotonic() - t0
        check(code is not None, f"still running {EXIT_WITHIN:g} s after the request")
        print(f"     ended after {took:.2f} s", flush=True)
        check(code == 0, f"exit code {code}")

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
