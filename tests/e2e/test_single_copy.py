#!/usr/bin/python3
"""One textbook per student and display. A second start by the same student on the same
display ends at once with code 0, opens no window and brings the running textbook's main
menu to the front, from behind a screen and from the taskbar. Another student (a runtime
folder of their own) gets a textbook of their own."""

import os

from desktop import Program, check, main, wait_until
from textbook import MENU_TITLE, SPLASH_TITLE, WM_CLASS, Textbook

ENDS_WITHIN = 5.0


def start_again(run, workdir=None):
    return Program(run.desktop, run.args.program, run.content, workdir or run.tmp).start()


def second_start_hands_over(run, tb):
    d = run.desktop
    # Every window of the running textbook's, shown or not: the second start adds none.
    before = {w for w, _ in d.windows(WM_CLASS)}
    second = start_again(run)
    code = second.wait_exit(ENDS_WITHIN)
    check(code is not None, f"the second start still runs {ENDS_WITHIN:g} s later")
    check(code == 0, f"the second start ended with code {code}")
    wait_until(lambda: d.active_window() == tb.menu, 5, "the main menu to come to the front")
    now = {w for w, _ in d.viewable_windows(WM_CLASS)}
    check(now <= before, f"new windows: {[hex(w) for w in now - before]}")
    second.kill()


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return

    with run.case("behind a screen: a second start brings the main menu to the front, code 0"):
        screen = tb.open_from_menu("Label12")
        check(d.active_window() == screen, "the opened screen is not in front")
        second_start_hands_over(run, tb)

    with run.case("minimised: a second start brings the main menu back, code 0"):
        d.run("xdotool", "windowminimize", str(tb.menu))
        d.wait_viewable(tb.menu, False, 5, "the main menu to be minimised")
        second_start_hands_over(run, tb)
        check(d.geometry(tb.menu).viewable, "the main menu stays minimised")

    with run.case("another student's start runs a textbook of its own"):
        other = start_again(run, os.path.join(run.tmp, "another-student"))
        try:
            wait_until(lambda: len(d.find_windows(SPLASH_TITLE, WM_CLASS)) >= 1 or None, 30,
                       "the other student's splash card")
            check(other.running(), "the other student's textbook ended")
            wait_until(lambda: len(d.find_windows(MENU_TITLE, WM_CLASS)) >= 2 or None, 30,
                       "the other student's main menu beside the first")
        finally:
            other.kill()


if __name__ == "__main__":
    main(body, "single_copy", __doc__)
