#!/usr/bin/python3
"""The about-author screen: enlarged with the display's width, at its designed place on a
1024 x 768 display and centred on the work area on any other, and closed by its exit caption, which must first turn blue under the pointer."""

from desktop import check, main, mul_div
from textbook import AUTHOR, AUTHOR_DESIGN, Textbook, designed_or_centred

# Client sizes a student sees on the displays the suite runs at: enlarged only as far as
# the design display fits the height (1366 x 768 not at all, 1920 x 1080 by 141).
EXPECTED_CLIENT = {(1024, 768): (688, 446), (1366, 768): (688, 446), (1920, 1080): (970, 629)}


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    tb.menu_reached()
    wid = None
    with run.case('"Об Авторе" opens the about-author screen'):
        wid = tb.open_from_menu("N2")
    if wid is None:
        return

    with run.case("client area enlarged by the wide-screen percentage"):
        w, h = AUTHOR_DESIGN[2:]
        expected = EXPECTED_CLIENT.get((run.width, run.height)) or (mul_div(w, run.scale, 100), mul_div(h, run.scale, 100))
        g = d.geometry(wid)
        check((g.width, g.height) == expected,
              f"client area {g.width}x{g.height} at scale {run.scale}, expected {expected[0]}x{expected[1]}")

    with run.case("window at its designed place 209,139 on 1024 x 768, else centred on the work area"):
        frame = d.frame_rect(wid)
        check(frame is not None, "the window has no frame extents")
        want = designed_or_centred(d, AUTHOR_DESIGN[:2], frame[2:])
        check(frame[:2] == want, f"the window's frame is at {frame[:2]}, expected {want}")

    with run.case('"Выход", turned blue under the pointer, hides the screen'):
        tb.leave(AUTHOR, wid)


if __name__ == "__main__":
    main(body, "about-author", __doc__)
