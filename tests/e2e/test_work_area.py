#!/usr/bin/python3
"""Screens follow the work area: a section shown again after the panel changed is placed
by its frame, and visible screens move with the work area of a window manager that is
started again with another panel."""

from desktop import main
from textbook import CAPTION, FORM, Textbook

SECTION = "Label10"  # "Лабораторная работа № 5": within reach at every size


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return
    screen = FORM[CAPTION[SECTION].opens]
    section = []

    def tidy():
        """Hides a section a failed case left open, so the next case starts from the menu."""
        for wid in section:
            g = d.geometry(wid)
            if g and g.viewable:
                tb.close_box(wid)
                d.wait_viewable(wid, False)
        section.clear()

    panels = [(0, 60), (30, 0), (0, 40), (24, 24)]
    for n, (top, bottom) in enumerate(panels, 1):
        with run.case(f"shown again after the panel changed ({n}: top {top}, bottom {bottom}): placed by its frame"):
            section.append(tb.open_from_menu(SECTION))
            tb.wait_on_work_area(section[0])
            tb.leave(screen, section[0])
            d.reconfigure_window_manager(top, bottom)
            tb.wait_on_work_area(tb.menu)
            tb.open_from_menu(SECTION)
            tb.wait_on_work_area(section[0])
            tb.leave(screen, section[0])
        tidy()

    with run.case("the window manager started again with another panel: visible screens take the new work area"):
        d.stop_window_manager()
        d.start_window_manager(36, 0)
        tb.wait_on_work_area(tb.menu)
        section.append(tb.open_from_menu(SECTION))
        tb.wait_on_work_area(section[0])
        d.stop_window_manager()
        d.start_window_manager(0, 50)
        tb.wait_on_work_area(section[0])
        tb.wait_on_work_area(tb.menu)
        tb.leave(screen, section[0])
    tidy()

if __name__ == "__main__":
    main(body, "work_area", __doc__)
