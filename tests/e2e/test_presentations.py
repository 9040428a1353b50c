#!/usr/bin/python3
"""Each presentation title hands its slide show to the program the desktop has registered for
slide shows, and the presentations screen is back in its normal state afterwards."""

import os
import shutil
import time

from desktop import WindowEvents, check, main, wait_until
from textbook import PRESENTATIONS, PRESENTATION_TITLES, Textbook, recorded, register_recorder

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
            wait_until(lambda: d.active_window() == wid, 3, "the presentations screen to be active")
            t0 = time.monotonic()
            d.click_in(wid, *tb.screen_point(PRESENTATIONS, point))
            # The screen minimises for the shell request and comes back at once.
            hidden = events.wait("UnmapNotify", t0, 5, "the screen to minimise for the shell request")
            events.wait("MapNotify", hidden, 3, "the screen to come back from minimised (it stayed minimised)")
            got = wait_until(lambda: recorded(record)[before:], 6, "the registered program to be started")
            expected = os.path.realpath(os.path.join(run.content, "Present", f"{n}.ppsx"))
            check(len(got) == 1 and os.path.realpath(got[0]) == expected,
                  f"the registered program was given {got}, expected {expected}")
            wait_until(lambda: d.geometry(wid).viewable, 3, "the presentations screen to be shown again")
            check("_NET_WM_STATE_HIDDEN" not in d.window_states(wid),
                  "the presentations screen stayed minimised")
    events.stop()

    with run.case('"Закрыть" hides the presentations screen'):
        tb.leave(PRESENTATIONS, wid)


if __name__ == "__main__":
    main(body, "presentations", __doc__)
