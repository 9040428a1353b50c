#!/usr/bin/python3
"""Soak: 20 000 random clicks, double clicks and pointer moves over the whole display in one
run of the program, the screens opened from the main menu as it goes (seeded, so a run can be
repeated with --seed). The program stays up; the only error it reports is the one the
textbook defines for the input it gets, "No MCI device open" (the pause picture or the video
lessons' back button without a clip), and its boxes are closed as they come; the memory of
its whole process tree grows by less than 10 % from the first thousand events to the last;
afterwards its screens still open and "Выход" ends it with code 0."""

import argparse
import os
import random
import statistics
import time

from reliability import (CAPTION, ERROR_TITLE, FORM, MENU_CAPTIONS, OPENER, Textbook, check, close_error_box,
                         crash_signs, error_boxes, log_tail, managed_windows, open_all, open_screen,
                         register_recorder, shown_clip, tree_pss, wait_until, write_content)
from desktop import main
from textbook import VIDEO_PANEL

EVENTS = int(os.environ.get("SOAK_EVENTS", "20000"))
BATCH = 100  # events per xdotool invocation
MENU_EVERY = 5  # batches between two screens opened from the main menu
GROWTH_LIMIT = 0.10
PAUSE_PICTURE = (72, 624, 49, 47)  # on the video lessons screen
PACE = "0.004"  # seconds after each event: about 200 events a second at most


class Soak:
    def __init__(self, run, tb, seed):
        self.run, self.tb, self.d = run, tb, run.desktop
        self.rng = random.Random(seed)
        self.boxes = 0
        self.unexpected = []
        self.reference = None
        self.opened = set()
        self.spent = {"events": 0.0, "boxes": 0.0, "menu": 0.0}
        # The main menu lies on the work area, so its "Выход" is always at one place: a blind
        # click there would end the soak.
        g = self.d.geometry(tb.menu)
        x, y = tb.menu_items[1]
        self.exit_item = (g.x + x - 40, g.y + y - 14, 80, 28)

    def box_picture(self, wid):
        """The box's icon and text: its client area above the button row."""
        g = self.d.geometry(wid)
        return self.d.screenshot((g.x, g.y, g.width, g.height * 3 // 5))

    def learn_reference_box(self, video):
        """The box of "No MCI device open", as the pause picture makes it with no clip open."""
        left, top, w, h = self.tb.scaled(PAUSE_PICTURE)
        self.d.click_in(video, left + w // 2, top + h // 2)
        wid = wait_until(lambda: (error_boxes(self.d) or [None])[0], 8, "the box for the pause picture")
        time.sleep(0.3)
        self.reference = self.box_picture(wid)
        close_error_box(self.d, wid)
        wait_until(lambda: not error_boxes(self.d), 5, "the box to close")

    def close_boxes(self):
        for wid in error_boxes(self.d):
            picture = self.box_picture(wid)
            if picture.difference(self.reference, tolerance=16) > 0.01:
                self.unexpected.append(self.run.screenshot_to_artifacts("unexpected error box"))
            self.boxes += 1
            close_error_box(self.d, wid)

    def point(self):
        while True:
            x, y = self.rng.randrange(self.d.width), self.rng.randrange(self.d.height)
            ex, ey, ew, eh = self.exit_item
            if not (ex <= x < ex + ew and ey <= y < ey + eh):
                return x, y

    def batch(self, n):
        """n events in one xdotool run: a move, and on four in ten a click, on two in ten a
        double click there. Presses and releases are sent as such: xdotool's own "click"
        waits 100 ms after each."""
        args = ["xdotool"]
        for _ in range(n):
            x, y = self.point()
            kind = self.rng.random()
            args += ["mousemove", str(x), str(y)]
            if kind < 0.4:
                args += ["mousedown", "1", "mouseup", "1"]
            elif kind < 0.6:
                args += ["mousedown", "1", "mouseup", "1", "mousedown", "1", "mouseup", "1"]
            args += ["sleep", PACE]
        self.d.run(*args, check=False)

    def open_from_menu(self):
        """A screen opened as a student would: the main menu brought forward, a caption clicked."""
        d, tb = self.d, self.tb
        self.close_boxes()
        d.activate(tb.menu)
        try:
            wait_until(lambda: d.active_window() == tb.menu, 2, "")
        except AssertionError:
            return  # a box came up meanwhile; next time
        target = self.rng.choice([c.label for c in MENU_CAPTIONS] + ["N2"])
        if target == "N2":
            tb.click_menu_item(0)
            self.opened.add("Form11")
        else:
            p = tb.menu_point(CAPTION[target])
            if p:
                d.click_in(tb.menu, *p)
                self.opened.add(CAPTION[target].opens)


def median_pss(program, samples):
    return statistics.median(samples) if samples else tree_pss(program)


def body(run, seed):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"))
    run.content = root
    env, _ = register_recorder(run.tmp)
    tb = Textbook(run).start(env)
    program = run.program
    with run.case("main menu reached"):
        tb.reach_menu()
    if not tb.menu_bar_height:
        return
    soak = Soak(run, tb, seed)

    # The soak leaves most screens open, each with its window and its page's drawing: they are
    # all opened first, so that the first thousand events start from that state.
    with run.case("warm-up: the defined error's box learnt, every screen opened and left open, a clip played"):
        video = open_screen(tb, "Form29")
        soak.learn_reference_box(video)
        panel = tb.region_on_screen(video, VIDEO_PANEL, inset=8)
        tb.play_clip(video, 1)
        wait_until(lambda: shown_clip(d.screenshot(panel)) == 1, 5, "the clip to play")
        tb.close_box(video)
        d.wait_viewable(video, False, 5, "the video lessons to hide")
        open_all(tb)

    first, last = [], []
    t0 = time.monotonic()
    with run.case(f"{EVENTS} random events, seed {seed}: the program stays up"):
        for i in range(EVENTS // BATCH):
            t = time.monotonic()
            soak.batch(BATCH)
            soak.spent["events"] += time.monotonic() - t
            t = time.monotonic()
            soak.close_boxes()
            soak.spent["boxes"] += time.monotonic() - t
            if i % MENU_EVERY == 0:
                t = time.monotonic()
                soak.open_from_menu()
                soak.spent["menu"] += time.monotonic() - t
            done = (i + 1) * BATCH
            if done <= 1000:
                first.append(tree_pss(program))
            elif done > EVENTS - 1000:
                last.append(tree_pss(program))
            if not program.running():
                raise AssertionError(f"the program ended after {done} events:\n{log_tail(program.log_path)}")
            if done % 5000 == 0:
                print(f"     {done} events, {time.monotonic() - t0:.0f} s, {soak.boxes} boxes closed, "
                      f"tree PSS {tree_pss(program) // 1024} MiB", flush=True)
        soak.close_boxes()
        print(f"     screens opened from the menu: {len(soak.opened)}; boxes closed: {soak.boxes}; seconds in "
              + ", ".join(f"{k} {v:.0f}" for k, v in soak.spent.items()), flush=True)

    with run.case('no error other than "No MCI device open" was reported'):
        check(not soak.unexpected, f"unexpected error boxes, pictures: {soak.unexpected}")

    with run.case(f"memory grows by less than {GROWTH_LIMIT:.0%} from the first thousand events to the last"):
        a, b = median_pss(program, first), median_pss(program, last)
        growth = (b - a) / a
        print(f"     tree PSS {a / 1024:.0f} MiB -> {b / 1024:.0f} MiB ({growth:+.1%})", flush=True)
        check(growth < GROWTH_LIMIT, f"grew by {growth:.1%}")

    with run.case('afterwards a screen closed and opened again, and "Выход" ends the program with code 0'):
        soak.close_boxes()
        author = [w for w, n in managed_windows(d) if n == FORM["Form11"].title]
        if author:
            tb.close_box(author[0])
            d.wait_viewable(author[0], False, 5, "the about-author screen to close")
        check(open_screen(tb, "Form11"), "the about-author screen did not open")
        d.activate(tb.menu)
        wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
        tb.click_menu_item(1)
        code = program.wait_exit(5)
        check(code == 0, f"exit code {code}")
        signs = crash_signs(program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--seed", type=int, default=1)
    seed = parser.parse_known_args()[0].seed
    main(lambda run: body(run, seed), "soak", __doc__)
