#!/usr/bin/python3
"""The program's one taskbar entry, on a real taskbar (tint2) and through the messages a
taskbar sends: one entry titled "Textbook3d" with the main icon whatever screens are open;
its window never shows on the desktop; minimise and restore act on every screen; its close
ends the program with exit code 0 after the hand-over."""

import os
import subprocess

from desktop import check, main, wait_until
from textbook import ERROR_TITLE, WM_CLASS, Textbook

ENTRY_TITLE = ERROR_TITLE  # the executable's name: "Textbook3d"

TINT2RC = """panel_items = T
panel_position = bottom left horizontal
panel_size = 100% {height}
panel_margin = 0 0
panel_padding = 2 2 2
strut_policy = none
panel_layer = top
taskbar_mode = single_desktop
task_text = 1
task_icon = 1
task_maximum_size = 200 {height}
task_padding = 4 2 4
font_shadow = 0
task_font_color = #ffffff 100
mouse_left = toggle_iconify
mouse_right = close
"""


def program_windows(d):
    """(id, title, states) of every window the window manager has of the program."""
    return [(w, title, d.window_states(w)) for w, title in d.managed_windows(WM_CLASS)]


def entries(d):
    """The program's windows a taskbar lists: those that do not ask to be left out."""
    return [(w, t) for w, t, s in program_windows(d) if "_NET_WM_STATE_SKIP_TASKBAR" not in s]


def iconic(d, wid):
    return "Iconic" in (d.run("xprop", "-id", hex(wid), "WM_STATE", check=False))


def body(run):
    d = run.desktop
    rc = os.path.join(run.tmp, "tint2rc")
    with open(rc, "w") as f:
        f.write(TINT2RC.format(height=d.panel))
    panel = subprocess.Popen(["tint2", "-c", rc], env=d.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        tb = Textbook(run).start()
        if not tb.menu_reached():
            return
        viewer = tb.open_from_menu("Label10")
        tb.open_from_menu("N2")
        run_cases(run, tb, viewer)
    finally:
        panel.terminate()
        panel.wait(5)


def run_cases(run, tb, viewer):
    d = run.desktop
    with run.case("one taskbar entry, titled Textbook3d, with the main icon"):
        listed = entries(d)
        check(len(listed) == 1, f"the taskbar lists {listed}, expected one entry")
        owner, title = listed[0]
        check(title == ENTRY_TITLE, f'the entry is titled "{title}"')
        icon = d.run("xprop", "-id", hex(owner), "_NET_WM_ICON", check=False)
        check("=" in icon and len(icon) > 100, "the entry has no icon")
        # The main icon, as every screen carries it: not the toolkit's own stand-in.
        main_icon = d.run("xprop", "-id", hex(tb.menu), "_NET_WM_ICON", check=False)
        check(icon.split("=", 1)[-1] == main_icon.split("=", 1)[-1],
              "the entry's icon is not the main menu's")
        run.keep(d.screenshot((0, d.height - d.panel, d.width, d.panel)), "taskbar")

    with run.case("the entry's window never shows: it lies under the screen in front"):
        g = d.geometry(owner)
        check(g.width * g.height <= 1, f"the entry's window is {g.width}x{g.height}")
        stacking = d.root_property("_NET_CLIENT_LIST_STACKING") or ""
        order = [int(p.strip().replace("window id # ", ""), 16)
                 for p in stacking.split(",") if "0x" in p]
        for w, t, _ in program_windows(d):
            if w == owner or not d.geometry(w).viewable:
                continue
            check(order.index(owner) < order.index(w), f'the entry\'s window is above "{t}"')
        fx, fy, fw, fh = d.frame_rect(tb.menu)
        check(fx <= g.x < fx + fw and fy <= g.y < fy + fh,
              f"the entry's window at {g.x},{g.y} is not under the main menu {fx, fy, fw, fh}")

    with run.case("minimise from the taskbar: every screen goes; restore: all back, the last active in front"):
        d.activate(viewer)
        wait_until(lambda: d.active_window() == viewer, 3, "the viewer to be active")
        shown = [w for w, _, _ in program_windows(d) if d.geometry(w).viewable]
        # tint2's click on the active program's entry minimises it.
        d.click(100, d.height - d.panel // 2)
        wait_until(lambda: all(not d.geometry(w).viewable for w in shown), 3, "every screen to be minimised")
        check(run.program.running(), "the program ended on minimise")
        d.click(100, d.height - d.panel // 2)
        wait_until(lambda: all(d.geometry(w).viewable for w in shown), 3, "every screen to come back")
        wait_until(lambda: d.active_window() != owner and d.active_window() in shown, 3,
                   "a screen of the program to be active")
        check(not any(iconic(d, w) for w in shown), "a screen is still minimised")

    with run.case("minimise and restore by the messages a taskbar sends"):
        d.run("xdotool", "windowminimize", str(owner))  # WM_CHANGE_STATE, iconic
        wait_until(lambda: all(not d.geometry(w).viewable for w in shown), 3, "every screen to be minimised")
        d.run("wmctrl", "-i", "-a", hex(owner))  # _NET_ACTIVE_WINDOW
        wait_until(lambda: all(d.geometry(w).viewable for w in shown), 3, "every screen to come back")
        wait_until(lambda: d.active_window() in shown, 3, "a screen of the program to be active")

    with run.case("close from the entry after the hand-over: exit code 0"):
        d.run("wmctrl", "-i", "-c", hex(owner))  # _NET_CLOSE_WINDOW
        code = run.program.wait_exit(3)
        check(code is not None, "still running 3 s after the entry's close")
        check(code == 0, f"exit code {code}")


if __name__ == "__main__":
    main(body, "taskbar", __doc__)
