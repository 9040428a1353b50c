#!/usr/bin/python3
"""The real program started in a content root a teacher might well have: a folder whose path
holds blanks, #, %, ?, &, both quotes, "$(touch pwned)" and "`touch pwned`", a newline and
Cyrillic, over 300 characters long (--where hostile); or "/" itself (--where fsroot), in a
root of its own (a private mount namespace, see in-own-root.sh). Every page, topic, clip and
slide show resolves to its own file, which the picture on the display tells by its colour;
the slide-show program is handed exactly the file's path; a link inside a page resolves in
the same folder; nothing named in the path is ever run, and no error is reported."""

import argparse
import os

from reliability import (CLIPS, LINKED, SLIDES, TOPIC_BOXES, TOPICS, VIDEO_PANEL, VIEWER_PAGES,
                         RootProgram, Textbook, check, clip_colour, mean_colour, shown_clip, crash_signs, error_boxes, hostile_root,
                         log_tail, no_error_box, open_every_screen, page_colour, pwned_files, recorded,
                         register_recorder, view_region, wait_colour, wait_until, write_content)
from desktop import main
from textbook import PRESENTATION_TITLES, PRESENTATIONS


def body(run, where, desktop):
    d = run.desktop
    env, record = register_recorder(run.tmp, None if desktop == "generic" else "GNOME")
    if where == "fsroot":
        fixture = write_content(os.path.join(run.tmp, "fixture"))
        run.program = RootProgram(d, run.args.program, fixture, run.tmp, env).start()
        root = "/"
    else:
        root = write_content(hostile_root(os.path.join(run.tmp, "roots")))
        run.content = root
        run.start_program(env)
        print(f"     content root: {root!r} ({len(root)} characters)", flush=True)
    tb = Textbook(run)
    tb.program = run.program
    if not tb.menu_reached():
        return

    def visit(name, wid):
        if name in VIEWER_PAGES:
            page = VIEWER_PAGES[name]
            with run.case(f"{name} shows 1/{page}"):
                wait_colour(tb, view_region(tb, name, wid), page_colour(page), f"{name} to show 1/{page}")
        if name == "Form16":
            region = view_region(tb, name, wid)
            for n, (box, page) in enumerate(zip(TOPIC_BOXES, TOPICS), start=1):
                with run.case(f'"Тема {n}" shows 1/{page}'):
                    left, top, w, h = tb.scaled(box)
                    d.click_in(wid, left + 10, top + h // 2)
                    wait_colour(tb, region, page_colour(page), f'"Тема {n}" to show 1/{page}')
        if name == "Form17":
            with run.case("a link in the page opens the page it names, in the same folder"):
                region = view_region(tb, name, wid)
                d.click(region[0] + 40, region[1] + 40)
                wait_colour(tb, region, page_colour(LINKED), f"the link to open 1/{LINKED}")
        if name == "Form29":
            panel = tb.region_on_screen(wid, VIDEO_PANEL, inset=8)
            for n, clip in enumerate(CLIPS, start=1):
                with run.case(f'"Видео {n}" plays Video/{clip}'):
                    tb.play_clip(wid, n)
                    try:
                        wait_until(lambda: shown_clip(d.screenshot(panel)) == n, 5, "")
                    except AssertionError:
                        got = mean_colour(d.screenshot(panel))
                        raise AssertionError(f"the panel shows {got}, not clip {n}'s colour {clip_colour(n)}")
        if name == "Form31":
            for n, point in enumerate(PRESENTATION_TITLES, start=1):
                with run.case(f'"Презентация {n}" hands over Present/{SLIDES[n - 1]}'):
                    before = len(recorded(record))
                    d.activate(wid)
                    wait_until(lambda: d.active_window() == wid, 3, "the presentations screen to be active")
                    d.click_in(wid, *tb.screen_point(PRESENTATIONS, point))
                    got = wait_until(lambda: recorded(record)[before:], 8, "the slide-show program to start")
                    expected = os.path.join(root, "Present", SLIDES[n - 1])
                    check(got == [expected], f"the slide-show program was given {got!r}, expected {[expected]!r}")
                    wait_until(lambda: d.geometry(wid).viewable, 3, "the presentations screen to be back")
        with run.case(f"{name}: no error reported"):
            check(not error_boxes(d), "a message box of the error report is up")

    with run.case("every screen opens from the main menu and closes again"):
        open_every_screen(tb, visit)

    with run.case("nothing named in the path was run"):
        no_error_box(d)
        places = [run.tmp, "/tmp/pwned", "/pwned", os.path.join(os.getcwd(), "pwned")]
        if where == "fsroot":
            places.append(run.program.root_path("pwned"))
            places.append(run.program.root_path("tmp", "pwned"))
        found = pwned_files(*places)
        check(not found, f"files made by a command in the path: {found}")

    with run.case("still running, no crash in the output"):
        check(run.program.running(), f"the program ended:\n{log_tail(run.program.log_path)}")
        signs = crash_signs(run.program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--where", choices=("hostile", "fsroot"), default="hostile")
    # Which way xdg-open finds the slide-show program: through gio, or its own shell code.
    parser.add_argument("--desktop", choices=("gnome", "generic"), default="gnome")
    args = parser.parse_known_args()[0]
    main(lambda run: body(run, args.where, args.desktop), f"hostile-roots-{args.where}-{args.desktop}", __doc__)
