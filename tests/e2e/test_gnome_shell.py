#!/usr/bin/python3
"""The program on GNOME Shell, whose dash, overview and window switcher list programs by
their windows and leave out every window that skips the taskbar: there each screen shown is
listed as itself, no window stands in for the program, and the shell's "Quit" (the "quit"
action the screens name on the session bus) ends the program with exit code 0 in any state.
Without a session bus the screens are still listed and the program runs on.

The desktop is openbox whose check window gives the name GNOME Shell gives itself."""

import re

from desktop import SessionBus, check, main
from textbook import WM_CLASS, Textbook

ACTIONS_PATH = "/ru/textbook3d/textbook3d"


def text_property(d, wid, name):
    out = d.prop(hex(wid), name) or ""
    m = re.search(r'"(.*)"', out)
    return m.group(1) if m else None


def name_window_manager(d, name):
    check_window = int(re.search(r"0x[0-9a-f]+", d.root_property("_NET_SUPPORTING_WM_CHECK")).group(0), 16)
    d.run("xprop", "-id", hex(check_window), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", name)


def open_screens(tb):
    """Opens a lab and the about-author page: the screens then on the desktop."""
    viewer = tb.open_from_menu("Label10")
    author = tb.open_from_menu("N2")
    shown = [w for w in (tb.menu, viewer, author) if tb.desktop.geometry(w).viewable]
    check(viewer in shown and author in shown, "the lab or the about-author page is not shown")
    return shown


def check_listed(run, shown):
    d = run.desktop
    with run.case("each screen shown is listed as itself, and no other window of the program"):
        listed = d.managed_windows(WM_CLASS)
        ids = [w for w, _ in listed]
        check(sorted(ids) == sorted(shown), f"listed {listed}, expected the screens {[hex(w) for w in shown]}")
        for w, title in listed:
            states = d.window_states(w)
            check("_NET_WM_STATE_SKIP_TASKBAR" not in states, f'"{title}" skips the taskbar')
            check("_NET_WM_STATE_SKIP_PAGER" not in states, f'"{title}" skips the pager')
            g = d.geometry(w)
            check(g.viewable and g.width > 100 and g.height > 100, f'"{title}" is {g.width}x{g.height}')
            owner = d.prop(hex(w), "WM_TRANSIENT_FOR") or ""
            check("window id" not in owner, f'"{title}" is owned by another window: {owner}')


def with_bus(run):
    d = run.desktop
    bus = SessionBus(d.env)
    try:
        check(bus.address, "dbus-daemon gave no address")
        tb = Textbook(run).start({"DBUS_SESSION_BUS_ADDRESS": bus.address})
        if not tb.menu_reached():
            return
        shown = open_screens(tb)
        check_listed(run, shown)

        with run.case("every screen names the program's actions on the session bus"):
            names = {text_property(d, w, "_GTK_UNIQUE_BUS_NAME") for w in shown}
            paths = {text_property(d, w, "_GTK_APPLICATION_OBJECT_PATH") for w in shown}
            check(len(names) == 1 and None not in names, f"bus names {names}")
            check(paths == {ACTIONS_PATH}, f"object paths {paths}")
            name = names.pop()
            owner = bus.call("--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                             "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", name)
            check(owner == f"(uint32 {run.program.pid},)", f"{name} belongs to {owner}, not to the program")

        with run.case("the actions are one quit, without a parameter or a state"):
            described = bus.call("--dest", name, "--object-path", ACTIONS_PATH,
                                 "--method", "org.gtk.Actions.DescribeAll")
            check(described == "({'quit': (true, signature '', @av [])},)", f"DescribeAll gave {described}")

        with run.case("the shell's quit with a lab and the about-author page open: exit code 0"):
            reply = bus.call("--dest", name, "--object-path", ACTIONS_PATH,
                             "--method", "org.gtk.Actions.Activate", "quit", "[]", "{}")
            check(reply == "()", f"Activate gave {reply}")
            code = run.program.wait_exit(3)
            check(code is not None, "still running 3 s after the quit")
            check(code == 0, f"exit code {code}")
    finally:
        bus.stop()


def without_bus(run):
    d = run.desktop
    tb = Textbook(run).start({"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus"})
    if not tb.menu_reached():
        return
    shown = open_screens(tb)
    check_listed(run, shown)
    with run.case("without a session bus: no actions named, and the program runs on"):
        for w in shown:
            check(text_property(d, w, "_GTK_UNIQUE_BUS_NAME") is None, "a screen names a bus")
        check(run.program.running(), "the program ended")


def body(run):
    name_window_manager(run.desktop, "GNOME Shell")
    with_bus(run)
    run.program.kill()
    without_bus(run)


if __name__ == "__main__":
    main(body, "gnome_shell", __doc__)
