#!/usr/bin/python3
"""Every caption of the main menu, and its menu bar item "Об Авторе", clicked where it lies on
the real window, opens the screen it names; that screen's back button or exit caption hides
it again."""

from desktop import check, main, wait_until
from textbook import (AUTHOR, CAPTION, FORM, MENU_CAPTIONS, VIDEO, WM_CLASS, Textbook, dismiss_error_box,
                      screen_windows)


def visit(run, tb, label, text, screen, opened):
    d = run.desktop
    with run.case(f'{label} "{text}" opens "{screen.title}", its {screen.exit_kind} control hides it'):
        wid = opened[label] = tb.open_from_menu(label)
        check(d.geometry(tb.menu).viewable, "the main menu hid when a section opened")
        tb.leave(screen, wid)
        check(d.geometry(tb.menu).viewable, "the main menu is not visible after the section hid")
        if screen is VIDEO:
            # With no clip open, the back button's stop reports "No MCI device open." just
            # after the screen hides: the box is part of leaving, and the next screen must
            # not find it still coming.
            dismiss_error_box(d, timeout=5)
    # Put the desktop back for the next caption whatever happened.
    for wid, _ in screen_windows(d, d.viewable_windows(WM_CLASS)):
        if wid != tb.menu:
            tb.close_box(wid)
            d.wait_viewable(wid, False, 3)


def body(run):
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return
    opened = {}
    for c in MENU_CAPTIONS:
        if tb.menu_point(c) is None:
            run.skip(f"{c.label} \"{c.text}\"", "lies below what the main menu shows at this size")
            continue
        visit(run, tb, c.label, c.text, FORM[c.opens], opened)
    visit(run, tb, "N2", "Об Авторе", AUTHOR, opened)

    # The back buttons of the viewers and the theses screen lie at one place: the second of
    # two quick clicks there, each on its own screen, is a click, not half a double click.
    with run.case("a back button clicked right after another screen's at the same place hides its screen"):
        d = run.desktop
        viewer = tb.open_from_menu("Label10")
        theses = tb.open_from_menu("Label3")
        tb.leave(FORM["Form16"], theses)
        # The hidden screen hands the activation to the one last in front, the main menu;
        # the viewer is brought forward after that, or the two requests would race.
        wait_until(lambda: d.active_window() == tb.menu, 5, "the main menu to be active after the theses")
        d.activate(viewer)
        # The click must reach the viewer, not whatever was in front before the window
        # manager raised it.
        wait_until(lambda: d.active_window() == viewer, 5, "the viewer to be active")
        # A click taken for half a double click never hides the screen; a loaded machine
        # may take a second or two to show that it did.
        tb.leave(FORM["Form17"], viewer, timeout=5)

    with run.case("both Лабораторная работа №1 captions open one screen, every other caption its own"):
        if "Label12" in opened and "Label2" in opened:
            check(opened["Label12"] == opened["Label2"],
                  "the two Лабораторная работа №1 captions opened different windows")
        by_window = {}
        for label, wid in opened.items():
            form = "Form11" if label == "N2" else CAPTION[label].opens
            by_window.setdefault(wid, set()).add(form)
        shared = [sorted(forms) for forms in by_window.values() if len(forms) > 1]
        check(not shared, f"one window stands for several screens: {shared}")


if __name__ == "__main__":
    main(body, "menu-navigation", __doc__)
