#!/usr/bin/python3
"""The end, with everything open: every content screen shown at once, a topic page and a
followed link in the views, and a clip playing. Then "Выход" (--how menu), SIGTERM, SIGINT to
the program alone, or SIGINT to its whole process group as Ctrl+C in a terminal sends it
(--how sigint-group, which reaches the engine's helper processes too). The program ends within
a few seconds with exit code 0, its output holds no sign of a crash, and none of its
processes is left."""

import argparse
import os
import signal
import time

from reliability import (FORM, SCREENS, TOPIC_BOXES, Textbook, check, clip_colour, crash_signs, log_tail,
                         make_clip, open_screen, page_colour, shown_clip, view_region, wait_colour,
                         wait_until, write_content)
from desktop import main
from textbook import VIDEO_PANEL

EXIT_WITHIN = 3.0
HELPERS_GONE_WITHIN = 1.0
LONG_CLIP = 5

# The video lessons last, so that their clip plays in front.
ORDER = [name for name in SCREENS if name != "Form29"] + ["Form29"]


def body(run, how):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"))
    make_clip(os.path.join(root, "Video", f"{LONG_CLIP}.avi"), clip_colour(LONG_CLIP), seconds=60)
    run.content = root
    tb = Textbook(run).start()
    program = run.program
    if not tb.menu_reached():
        return

    with run.case("every screen open at once, a topic and a link followed, a clip playing"):
        windows = {}
        for name in ORDER:
            windows[name] = open_screen(tb, name)
            if name == "Form16":
                left, top, w, h = tb.scaled(TOPIC_BOXES[6])
                d.click_in(windows[name], left + 10, top + h // 2)
                wait_colour(tb, view_region(tb, name, windows[name]), page_colour("t7.htm"), "topic 7 to show")
            if name == "Form17":
                region = view_region(tb, name, windows[name])
                d.click(region[0] + 40, region[1] + 40)
                wait_colour(tb, region, page_colour("linked.htm"), "the link to open its page")
        panel = tb.region_on_screen(windows["Form29"], VIDEO_PANEL, inset=8)
        tb.play_clip(windows["Form29"], LONG_CLIP)
        wait_until(lambda: shown_clip(d.screenshot(panel)) == LONG_CLIP, 5, "the clip to play")
        shown = {n for w, n in d.viewable_windows("textbook3d")}
        missing = [name for name in SCREENS if FORM[name].title not in shown]
        check(not missing, f"not shown: {missing}")
        check(any("QtWebEngineProcess" in c for _, c in program.leftovers()), "no engine helper is running")

    with run.case(f"{how}: exit code 0 within {EXIT_WITHIN:g} s"):
        t0 = time.monotonic()
        if how == "menu":
            d.activate(tb.menu)
            wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
            t0 = time.monotonic()
            tb.click_menu_item(1)
        elif how == "sigterm":
            os.kill(program.pid, signal.SIGTERM)
        elif how == "sigint":
            os.kill(program.pid, signal.SIGINT)
        else:
            os.killpg(program.pid, signal.SIGINT)
        code = program.wait_exit(EXIT_WITHIN + 5)
        took = time.monotonic() - t0
        check(code is not None, f"still running {EXIT_WITHIN + 5:g} s after the request")
        print(f"     ended after {took:.2f} s with code {code}", flush=True)
        check(code == 0, f"exit code {code}\n{log_tail(program.log_path)}")
        check(took <= EXIT_WITHIN, f"it took {took:.2f} s")

    with run.case("no process of the program left"):
        try:
            wait_until(lambda: not program.leftovers(), HELPERS_GONE_WITHIN, "the program's helpers to end")
        except AssertionError:
            raise AssertionError(f"left running: {program.leftovers()}") from None

    with run.case("no crash report in the output"):
        signs = crash_signs(program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))
        cores = [f for f in os.listdir(root) if f.startswith("core")]
        check(not cores, f"core files: {cores}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--how", choices=("menu", "sigterm", "sigint", "sigint-group"), default="menu")
    how = parser.parse_known_args()[0].how
    main(lambda run: body(run, how), f"exit-{how}", __doc__)
