#!/usr/bin/python3
"""The splash card comes before the web engine and the other screens: a copy of the program
whose screens module is missing still shows its card first, then takes it down, reports
"Application Error" and ends with code 1 once the box is closed."""

import os
import shutil

from desktop import check, main, wait_until
from textbook import MENU_TITLE, SPLASH_TITLE, WM_CLASS, Textbook, close_error_box, error_boxes

START_FAILURE_TITLE = "Application Error"


def start_failure_boxes(desktop):
    return error_boxes(desktop, START_FAILURE_TITLE)


def body(run):
    d = run.desktop
    # The program alone in a folder of its own: the core library is found where it was
    # built, the screens module neither next to it nor in an installed tree.
    lonely = os.path.join(run.tmp, "bin")
    os.makedirs(lonely)
    shutil.copy2(run.args.program, lonely)
    run.args.program = os.path.join(lonely, os.path.basename(run.args.program))

    Textbook(run).start()
    with run.case("the splash card is shown before the screens module is looked for"):
        box = wait_until(lambda: (start_failure_boxes(d) or [None])[0], 20,
                         f'a message box titled "{START_FAILURE_TITLE}"')
        # The card may be up for a few milliseconds only: it is found among every window
        # the window manager ever listed, by its title (hidden, it still has one).
        cards = [w for w in run.spy.ever_listed() if (d.prop(hex(w), "_NET_WM_NAME") or "").strip('"') == SPLASH_TITLE]
        check(cards, "the splash card was never on the screen")
        splash = cards[0]
        shown = run.spy.first_seen(splash)
        boxed = run.spy.first_seen(box)
        check(shown is not None and boxed is not None, "map times of the splash and the box not seen")
        check(shown <= boxed, f"the box came {shown - boxed:.3f} s before the splash")

    with run.case('the card is taken down for the "Application Error" box'):
        wait_until(lambda: not d.geometry(splash).viewable, 5, "the splash to hide")
        check(not d.find_windows(MENU_TITLE, WM_CLASS), "a main menu was made without its module")

    with run.case("Return on the box: exit code 1, no window left"):
        close_error_box(d, box)
        code = run.program.wait_exit(15)
        check(code == 1, f"exit code {code}, expected 1")
        check(not start_failure_boxes(d), "the box stays up")


if __name__ == "__main__":
    main(body, "incomplete_install", __doc__)
