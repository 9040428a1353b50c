#!/usr/bin/python3
"""Start-up as a student sees it: the splash card at its place, the hand-over to the main
menu after about a second, the main menu over the work area, and the main menu coming back
after its close box."""

import time

from desktop import WindowEvents, check, main, wait_until
from textbook import Textbook, splash_rect

# The splash counts 100 ticks of the platform timer: about 1 to 1.6 s on the desktop it was
# made for. Slack for a loaded machine, but neither a flash nor a stall passes.
HAND_OVER_MIN, HAND_OVER_MAX = 0.8, 4.0


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    with run.case("splash card 705x373 without a frame, at 156,184 on 1024 x 768, else centred on the work area"):
        splash = tb.wait_splash()
        g = d.geometry(splash)
        want = splash_rect(d)
        check(g.rect() == want, f"splash client area is {g.rect()}, expected {want}")
        ext = d.frame_extents(splash)
        check(ext in (None, (0, 0, 0, 0)), f"the splash has a frame {ext}")

    with run.case("hand-over to the main menu after about a second"):
        menu = tb.wait_menu()
        shown = run.spy.first_seen(splash)
        handed = run.spy.first_seen(menu)
        check(shown is not None and handed is not None, "map times of the splash and menu not seen")
        took = handed - shown
        print(f"     splash shown for {took:.2f} s", flush=True)
        check(HAND_OVER_MIN <= took <= HAND_OVER_MAX,
              f"the main menu came {took:.2f} s after the splash, expected {HAND_OVER_MIN}..{HAND_OVER_MAX} s")

    with run.case("main menu over the work area, frame included; splash hidden"):
        tb.wait_on_work_area(menu)
        wait_until(lambda: not d.geometry(splash).viewable, 2, "the splash to hide")
        check(d.active_window() == menu, f"active window {hex(d.active_window())}, expected the main menu")
        ext = d.frame_extents(menu)
        check(ext and ext[2] > 0, f"the main menu has no title bar: frame extents {ext}")

    with run.case("main menu back one tick after its close box"):
        events = WindowEvents(d, menu)
        try:
            t0 = time.monotonic()
            tb.close_box(menu)
            gone = events.wait("UnmapNotify", t0, 2, "the main menu to hide on its close box")
            back = events.wait("MapNotify", gone, 1.0, "the main menu to come back")
        finally:
            events.stop()
        print(f"     back {back - gone:.3f} s after hiding", flush=True)
        check(run.program.running(), "the program ended on the main menu's close box")
        tb.wait_on_work_area(menu)
        wait_until(lambda: d.active_window() == menu, 2, "the main menu to be active again")
        check(not d.geometry(splash).viewable, "the splash is visible again")
        check(splash not in [w for t, ids in run.spy.history() if t > back for w in ids],
              "the splash was mapped again")

if __name__ == "__main__":
    main(body, "startup", __doc__)
