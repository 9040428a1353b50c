#!/usr/bin/python3
"""Bad content, as a teacher may copy it: documents that are missing, empty, binary garbage or
huge (50 MB); a "1" that is a file, not a folder (--case one-is-a-file); clips that are missing,
empty, garbage, cut off halfway, of a codec nobody decodes, or a folder named like a clip; no
slide shows at all. Each ends as documented: a view shows the engine's own page, a clip's open
is refused by the media layer's error in the program's message box (within a few seconds),
a missing slide show is reported in the program's message box naming it, and nothing is
handed to the desktop. Nothing crashes
or hangs, and every other screen keeps working."""

import argparse
import os
import shutil
import time

from reliability import (FORM, TOPIC_BOXES, VIDEO_PANEL, VIEWER_PAGES, Textbook, check, clip_colour,
                         colour_share, crash_signs, dismiss_error_box, error_boxes, log_tail, make_clip,
                         mean_colour, open_every_screen, open_screen, page_colour, recorded, register_recorder, shown_clip,
                         view_region, wait_colour, wait_until, write_content, write_file)
from desktop import main
from textbook import PRESENTATION_TITLES, PRESENTATIONS, VIDEO_TITLE_BOXES

# What is wrong with which file.
BAD_PAGES = {"lab5.htm": "missing", "lab6.htm": "empty", "lab7.htm": "garbage", "lab8.htm": "huge",
             "t1.htm": "missing", "t2.htm": "garbage"}
BAD_CLIPS = {1: "missing", 2: "empty", 3: "garbage", 4: "cut off halfway", 5: "unknown codec",
             6: "a folder"}
PLAYABLE = {4}  # what there is of a clip cut off halfway plays
GOOD_CLIP = 7
REFUSED_WITHIN = 6.0  # seconds from the click to the message box
# All local pages share one renderer: while it parses the 50 MB page the others wait for it.
SHARED_RENDERER_BUSY = 60
ENGINE_PAGE = (255, 255, 255)  # the engine's own pages (error, empty, text) are white


def garbage(n, seed=13):
    return bytes((i * 7919 + seed) % 251 for i in range(n))


def spoil_pages(root):
    for name, how in BAD_PAGES.items():
        path = os.path.join(root, "1", name)
        if how == "missing":
            os.remove(path)
        elif how == "empty":
            open(path, "wb").close()
        elif how == "garbage":
            write_file(path, garbage(64 * 1024))
        elif how == "huge":
            line = b"<p>" + b"Huge page of the course, line after line. " * 4 + b"</p>\n"
            with open(path, "wb") as f:
                f.write(b"<!DOCTYPE html><html><head><title>huge</title></head><body>\n")
                for _ in range(50 * 1024 * 1024 // len(line) + 1):
                    f.write(line)
                f.write(b"</body></html>\n")


def spoil_clips(root):
    video = os.path.join(root, "Video")
    names = {n: ("2 .avi" if n == 2 else f"{n}.avi") for n in BAD_CLIPS}
    for n, how in BAD_CLIPS.items():
        path = os.path.join(video, names[n])
        os.remove(path)
        if how == "empty":
            open(path, "wb").close()
        elif how == "garbage":
            write_file(path, garbage(256 * 1024, seed=n))
        elif how == "cut off halfway":
            make_clip(path, clip_colour(n), seconds=4)
            os.truncate(path, os.path.getsize(path) // 2)
        elif how == "unknown codec":
            make_clip(path, clip_colour(n), seconds=2)
            with open(path, "r+b") as f:
                data = f.read()
                # Motion JPEG's codes, in the stream header and the format, made unknown.
                data = data.replace(b"MJPG", b"QQQQ").replace(b"mjpg", b"qqqq")
                f.seek(0)
                f.write(data)
        elif how == "a folder":
            os.makedirs(path)


def engine_page(tb, region):
    """Whether the view shows a page of the engine's own (white), not a dead grey widget."""
    return colour_share(tb.desktop.screenshot(region), ENGINE_PAGE, 4) >= 0.5


def body(run, case):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"))
    if case == "one-is-a-file":
        shutil.rmtree(os.path.join(root, "1"))
        write_file(os.path.join(root, "1"), b"not a folder\n")
    else:
        spoil_pages(root)
        spoil_clips(root)
        shutil.rmtree(os.path.join(root, "Present"))
    run.content = root
    env, record = register_recorder(run.tmp)
    tb = Textbook(run).start(env)
    program = run.program
    if not tb.menu_reached():
        return

    def visit(name, wid):
        if name in VIEWER_PAGES:
            page = VIEWER_PAGES[name]
            how = "missing" if case == "one-is-a-file" else BAD_PAGES.get(page)
            region = view_region(tb, name, wid)
            with run.case(f"{name} shows " + (f"the engine's page for a {how} 1/{page}" if how else f"1/{page}")):
                if how:
                    wait_until(lambda: engine_page(tb, region), 30, f"{name} to show the engine's own page")
                else:
                    t0 = time.monotonic()
                    wait_colour(tb, region, page_colour(page), f"{name} to show 1/{page}",
                                timeout=SHARED_RENDERER_BUSY)
                    if time.monotonic() - t0 > 2:
                        print(f"     shown after {time.monotonic() - t0:.1f} s", flush=True)
        if name == "Form16":
            region = view_region(tb, name, wid)
            for n in (1, 2, 3):
                page = f"t{n}.htm"
                how = "missing" if case == "one-is-a-file" else BAD_PAGES.get(page)
                with run.case(f'"Тема {n}" shows ' + (f"the engine's page for a {how} 1/{page}" if how else f"1/{page}")):
                    left, top, w, h = tb.scaled(TOPIC_BOXES[n - 1])
                    d.click_in(wid, left + 10, top + h // 2)
                    if how:
                        wait_until(lambda: engine_page(tb, region), 15, "the engine's own page")
                    else:
                        wait_colour(tb, region, page_colour(page), f"1/{page} to show")
        if name == "Form29":
            panel = tb.region_on_screen(wid, VIDEO_PANEL, inset=8)
            clips = list(BAD_CLIPS) + [GOOD_CLIP] if case != "one-is-a-file" else [GOOD_CLIP]
            for n in clips:
                how = BAD_CLIPS.get(n)
                refused = how and n not in PLAYABLE
                with run.case(f'"Видео {n}", ' + (f"{how}: the media layer's error is reported" if refused
                                                  else f"{how or 'a good clip'}: plays")):
                    left, top, _, h = tb.scaled(VIDEO_TITLE_BOXES[n - 1])
                    t0 = time.monotonic()
                    d.click_in(wid, left + 8, top + h // 2)
                    if refused:
                        dismiss_error_box(d, timeout=REFUSED_WITHIN + 4)
                        took = time.monotonic() - t0
                        print(f"     refused after {took:.1f} s", flush=True)
                        check(took <= REFUSED_WITHIN, f"the refusal took {took:.1f} s")
                    else:
                        try:
                            wait_until(lambda: shown_clip(d.screenshot(panel)) == n, 8, "")
                        except AssertionError:
                            raise AssertionError(f"the panel shows {mean_colour(d.screenshot(panel))}") from None
                        check(not error_boxes(d), "an error was reported")
        if name == "Form31" and case != "one-is-a-file":
            for n, point in enumerate(PRESENTATION_TITLES, start=1):
                with run.case(f'"Презентация {n}", missing: the error is reported'):
                    d.activate(wid)
                    wait_until(lambda: d.active_window() == wid, 3, "the presentations screen to be active")
                    d.click_in(wid, *tb.screen_point(PRESENTATIONS, point))
                    dismiss_error_box(d)
                    wait_until(lambda: d.geometry(wid).viewable, 3, "the presentations screen to be back")
                    check(not recorded(record), f"the slide-show program was started for {recorded(record)}")
        with run.case(f"{name}: nothing else reported"):
            check(not error_boxes(d), "a message box of the error report is up")

    with run.case("every screen opens and closes"):
        open_every_screen(tb, visit)

    with run.case("afterwards: a page still shows, a good clip still plays"):
        wid = open_screen(tb, "Form10")
        if case == "one-is-a-file":
            wait_until(lambda: engine_page(tb, view_region(tb, "Form10", wid)), 10, "the engine's own page")
        else:
            wait_colour(tb, view_region(tb, "Form10", wid), page_colour("lab1.htm"), "1/lab1.htm to show")
        tb.leave(FORM["Form10"], wid)
        wid = open_screen(tb, "Form29")
        panel, _ = tb.play_clip(wid, GOOD_CLIP + 1)
        wait_until(lambda: shown_clip(d.screenshot(panel)) == GOOD_CLIP + 1, 8, f"clip {GOOD_CLIP + 1} to show")
        tb.leave(FORM["Form29"], wid)

    with run.case("still running, no crash in the output"):
        check(program.running(), f"the program ended:\n{log_tail(program.log_path)}")
        signs = crash_signs(program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--case", choices=("bad-files", "one-is-a-file"), default="bad-files")
    case = parser.parse_known_args()[0].case
    main(lambda run: body(run, case), f"bad-content-{case}", __doc__)
