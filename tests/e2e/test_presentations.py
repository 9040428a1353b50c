#!/usr/bin/python3
"""Each presentation title hands its slide show to the program the desktop has registered for
slide shows, and the presentations screen is back in its normal state afterwards. With no
program registered any more, or the file gone, a title puts up the program's error box and
hands nothing over."""

import os
import shutil
import time

from desktop import WindowEvents, check, main, wait_until
from textbook import (PRESENTATIONS, PRESENTATION_TITLES, Textbook, dismiss_error_box, no_error_box, recorded,
                      register_recorder, wait_error_box)

def body(run):
    d = run.desktop
    with run.case("the desktop can tell a slide show (gio, shared MIME database)"):
        check(shutil.which("gio"), "gio (package libglib2.0-bin) is missing: xdg-open cannot tell a .ppsx "
                                   "is a slide show without it")
    env, record = register_recorder(run.tmp)
    tb = Textbook(run).start(env)
    tb.menu_reached()
    wid = None
    with run.case('"Презентации" opens the presentations screen'):
        wid = tb.open_from_menu("Label28")
    if wid is None:
        return

    events = WindowEvents(d, wid)
    for n, point in enumerate(PRESENTATION_TITLES, start=1):
        with run.case(f'"Презентация {n}" opens Present/{n}.ppsx with the registered program'):
            before = len(recorded(record))
            d.activate(wid)
            wait_until(lambda: d.active_window() == wid, 10, "the presentations screen to be active")
            t0 = time.monotonic()
            d.click_in(wid, *tb.screen_point(PRESENTATIONS, point))
            got = wait_until(lambda: recorded(record)[before:], 10, "the registered program to be started")
            expected = os.path.realpath(os.path.join(run.content, "Present", f"{n}.ppsx"))
            check(len(got) == 1 and os.path.realpath(got[0]) == expected,
                  f"the registered program was given {got}, expected {expected}")
            # The screen steps aside for the shell request and comes back at once. That it asks
            # to be minimised is tst_present's to check: a loaded window manager may carry out
            # the minimise and the restore together, and unmap nothing. What it unmapped must
            # come back.
            hidden = events.first("UnmapNotify", t0)
            if hidden is not None:
                events.wait("MapNotify", hidden, 10, "the screen to come back from minimised (it stayed minimised)")
            wait_until(lambda: d.geometry(wid).viewable, 10, "the presentations screen to be shown again")
            check("_NET_WM_STATE_HIDDEN" not in d.window_states(wid),
                  "the presentations screen stayed minimised")
    events.stop()

    # The limits above are generous: on a loaded machine the window manager's answers come
    # late, and each wait ends as soon as what it waits for happens.

    # The desktop reads its associations afresh at every request: these take effect at once.
    os.remove(os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list"))
    os.remove(os.path.join(env["XDG_DATA_HOME"], "applications", "e2e-slides.desktop"))
    os.rename(os.path.join(run.content, "Present", "2.ppsx"), os.path.join(run.tmp, "2.ppsx"))
    for n, why in ((1, "no program is registered for slide shows"), (2, "the file is missing")):
        with run.case(f'"Презентация {n}", {why}: an error box, nothing handed over'):
            before = len(recorded(record))
            d.activate(wid)
            wait_until(lambda: d.active_window() == wid, 10, "the presentations screen to be active")
            d.click_in(wid, *tb.screen_point(PRESENTATIONS, PRESENTATION_TITLES[n - 1]))
            box = wait_error_box(d)
            # One entry in the taskbar for the program, its message boxes included.
            check("_NET_WM_STATE_SKIP_TASKBAR" in d.window_states(box), "the error box has a taskbar entry")
            dismiss_error_box(d)
            no_error_box(d)
            check(recorded(record)[before:] == [], f"the program was given {recorded(record)[before:]}")
            check(d.geometry(wid).viewable, "the presentations screen is not shown")
            check("_NET_WM_STATE_HIDDEN" not in d.window_states(wid), "the presentations screen is minimised")

    with run.case('"Закрыть" hides the presentations screen'):
        tb.leave(PRESENTATIONS, wid)


if __name__ == "__main__":
    main(body, "presentations", __doc__)
