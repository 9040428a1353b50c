#!/usr/bin/python3
"""Soak: 20 000 random clicks, double clicks and pointer moves in one run of the program
(seeded, so that a run can be repeated with --seed). Batch after batch a random screen is
opened from the main menu and the batch's events go over the display, a share of them aimed
at that screen's own controls; then whatever the batch left open is closed by its close box.
The program stays up; the only errors it reports are those the textbook defines for the input
it gets: "No MCI device open" (the pause picture or the video lessons' back button without a
clip) and the media layer's refusal of the one clip left out of the content; their boxes are
closed as they come. After a warm-up of 3 000 such events, the memory its whole process tree
owns (OWN_MEMORY of tests/support/processes.py), taken after each batch with only the main
menu open, grows by less than 10 % or 20 MiB, whichever is more, from the first two
thousand counted events to the last (the medians of ten samples each); and afterwards
"Выход" ends it with code 0."""

import argparse
import os
import random
import statistics
import time

from reliability import (FORM, SCREENS, TOPIC_BOXES, VIEWER_PAGES, Textbook, check, close_error_box, crash_signs,
                         error_boxes, log_tail, managed_windows, memory_parts, open_screen, register_recorder,
                         shown_clip, tree_memory, wait_until, write_content)
from desktop import main, session_processes
from textbook import PRESENTATION_TITLES, VIDEO_PANEL, VIDEO_TITLE_BOXES

EVENTS = 20_000
WARM_UP = 3_000  # random events before the counted ones
BATCH = 200  # events per batch, sent by one xdotool run
PACE = "0.004"  # seconds after each event
HOLD = "0.005"  # seconds between a press and its release
GROWTH_LIMIT = 0.10
# Counted events at each end whose batches are sampled: ten samples each.
SAMPLED = 2000
# The renderers' own share moves by some ten megabytes from one batch to the next as they
# collect their garbage; with the hidden screens' drawing given back, the tree is small
# enough (about 100 MiB at 1024x768) for that alone to pass 10 %.
GROWTH_FLOOR_MIB = 20
# A browser view whose screen stays hidden 1.5 s gives back its drawing memory over the
# second after; until then, each screen the batch left holds some megabytes more.
SETTLE = 3.5
PAUSE_PICTURE = (72, 624, 49, 47)  # on the video lessons screen
MISSING_CLIP = 10

# What each screen offers a click, as design boxes of its client area: a share of the events
# goes there, so that every control is used many times, not once in a long while. The way
# back is one box among many: the screen stays in front for most of its batch.
BACK = (425, 5, 196, 30)
LINK = (0, 41, 1020, 300)  # the top half of every page is a link
TARGETS = {name: [BACK] + [LINK] * 9 for name in VIEWER_PAGES}
TARGETS["Form16"] = [BACK] + TOPIC_BOXES * 2 + [(190, 41, 832, 300)] * 4
TARGETS["Form29"] = VIDEO_TITLE_BOXES + [PAUSE_PICTURE] * 4 + [(425, 13, 196, 30), (24, 14, 57, 30)]
TARGETS["Form31"] = [(x, y, 150, 28) for x, y in PRESENTATION_TITLES] + [(613, 446, 99, 34)]
TARGETS["Form11"] = [(570, 395, 57, 25)] * 3 + [(100, 280, 40, 40)] * 3
AIMED = 0.3  # the share of events aimed at a control
TRACE = False
SELECTED = 0.25  # the share of a box's picture that a selection of its text may change


class Soak:
    def __init__(self, run, tb, seed):
        self.run, self.tb, self.d = run, tb, run.desktop
        self.rng = random.Random(seed)
        self.boxes = 0
        self.unexpected = []
        self.references = []
        self.repeated_clicks = 0
        self.visits = {name: 0 for name in SCREENS}
        # The main menu lies on the work area, so its "Выход" is always at one place: a blind
        # click there would end the soak.
        g = self.d.geometry(tb.menu)
        x, y = tb.menu_items[1]
        self.exit_item = (g.x + x - 40, g.y + y - 14, 80, 28)

    def box_picture(self, wid):
        """The box's icon and text, once drawn: its client area above the button row."""
        g = self.d.geometry(wid)
        return self.d.settle((g.x, g.y, g.width, g.height * 3 // 5), timeout=2, pause=0.1)

    def learn_box(self, video, box):
        """The picture of an error the textbook defines, as a click on a design box of the
        video lessons screen makes it."""
        left, top, w, h = self.tb.scaled(box)
        self.d.click_in(video, left + w // 2, top + h // 2)
        wid = wait_until(lambda: (error_boxes(self.d) or [None])[0], 8, "the error's message box")
        self.references.append(self.box_picture(wid))
        close_error_box(self.d, wid)
        wait_until(lambda: not error_boxes(self.d), 5, "the box to close")

    @staticmethod
    def same_box(picture, reference):
        """A box of the same message: each message makes a box of its own size, and its
        picture differs only where the random clicks selected some of the text."""
        return picture.difference(reference, tolerance=16) < SELECTED  # 1.0 for another size

    def close_boxes(self):
        for wid in error_boxes(self.d):
            g = self.d.geometry(wid)
            if g is not None and not g.viewable:
                # Minimised with the program (a random click on a title bar's minimise
                # button): brought back, as a student would, so that its message is read.
                self.d.run("xdotool", "windowactivate", "--sync", str(wid), check=False)
                g = self.d.geometry(wid)
            if g is None or not g.viewable:
                continue  # gone, closed by the batch's last click
            picture = self.box_picture(wid)
            # A box is mapped before it is painted: on a loaded machine its empty frame can
            # stand still long enough to look settled. Its message is judged once drawn.
            deadline = time.monotonic() + 3
            while not any(self.same_box(picture, r) for r in self.references) and time.monotonic() < deadline:
                time.sleep(0.2)
                if not self.d.geometry(wid):
                    break
                picture = self.box_picture(wid)
            if not any(self.same_box(picture, r) for r in self.references):
                self.unexpected.append(self.run.screenshot_to_artifacts("unexpected error box"))
            self.boxes += 1
            close_error_box(self.d, wid)

    def targets(self, name, wid):
        g = self.d.geometry(wid)
        if not g:
            return []
        return [tuple(v + o for v, o in zip(self.tb.scaled(b, FORM[name].scaled), (g.x, g.y, 0, 0)))
                for b in TARGETS[name]]

    def point(self, targets):
        while True:
            if targets and self.rng.random() < AIMED:
                x0, y0, w, h = self.rng.choice(targets)
                x, y = x0 + self.rng.randrange(max(1, w)), y0 + self.rng.randrange(max(1, h))
            else:
                x, y = self.rng.randrange(self.d.width), self.rng.randrange(self.d.height)
            ex, ey, ew, eh = self.exit_item
            if 0 <= x < self.d.width and 0 <= y < self.d.height and not (ex <= x < ex + ew and ey <= y < ey + eh):
                return x, y

    def events(self, targets):
        """A batch in one xdotool run: a move each, and on four in ten a click, on two in ten
        a double click there. Presses and releases are sent as such: xdotool's own "click"
        waits 100 ms after each. A button is held for HOLD, as no hand clicks faster (see
        Desktop.click: a press and release in the same millisecond can leave the toolkit
        holding the button down on that window, and the next click elsewhere is lost)."""
        args = ["xdotool"]
        for _ in range(BATCH):
            x, y = self.point(targets)
            kind = self.rng.random()
            args += ["mousemove", str(x), str(y)]
            if kind < 0.4:
                args += ["mousedown", "1", "sleep", HOLD, "mouseup", "1"]
            elif kind < 0.6:
                args += ["mousedown", "1", "sleep", HOLD, "mouseup", "1"] * 2
            args += ["sleep", PACE]
        self.d.run(*args, check=False)

    def batch(self):
        name = self.rng.choice(SCREENS)
        self.close_boxes()
        # The program may still be working through the last batch: an error it reports late
        # takes the click, and is closed before the screen is asked for again. A click can
        # also be lost below the program (see events): a student would click once more, and
        # so does the soak, once, and counts it.
        repeated = False
        for attempt in range(4):
            try:
                wid = open_screen(self.tb, name, timeout=5)
                break
            except AssertionError as e:
                title = FORM[name].title
                if error_boxes(self.d) and attempt < 3:
                    self.close_boxes()
                    wait_until(lambda: not error_boxes(self.d), 5, "the message boxes to close")
                elif not repeated:
                    repeated = True
                    self.repeated_clicks += 1
                else:
                    ours = [(hex(w), self.d.geometry(w)) for w, n in self.d.windows("textbook3d") if n == title]
                    raise AssertionError(f"{e}, a click repeated; on the desktop: {managed_windows(self.d)}; "
                                         f"windows so titled: {ours}") from None
                shown = [w for w, n in managed_windows(self.d) if n == title]
                if shown:
                    wid = shown[0]
                    break
        self.visits[name] += 1
        self.last_screen = name
        self.events(self.targets(name, wid))
        self.close_boxes()

    def only_the_menu(self):
        """Closes, by their close boxes, the screens a batch left open."""
        d, menu = self.d, self.tb.menu
        for _ in range(3):
            self.close_boxes()
            others = [w for w, _ in managed_windows(d) if w != menu]
            if not others:
                return
            for w in others:
                d.run("wmctrl", "-i", "-c", hex(w), check=False)
            try:
                wait_until(lambda: not [w for w, _ in managed_windows(d) if w != menu], 3, "")
            except AssertionError:
                pass
        left = [(n, d.window_states(w)) for w, n in managed_windows(d) if w != menu]
        raise AssertionError(f"screens left open, their close boxes taking no effect: {left}")


def at_rest(program):
    """The tree's own memory with only the main menu open, after a moment without input, so
    that what the batch left running (a page still loading, a clip's pipeline going down, the
    drawing of the screens just closed) is not counted. Even so one sample holds some
    20 MiB more than the next, or not, and keeps it for seconds: the program's own share
    comes and goes by that much, the renderers' by some ten megabytes as they collect their
    garbage. A median of five such samples moved by the limit on its own; the soak compares
    the medians of the ten samples of the first SAMPLED counted events and of the last."""
    time.sleep(SETTLE)
    return tree_memory(program)


def body(run, seed):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"))
    # A missing clip: its title reports the media layer's open error and leaves no clip open,
    # so that the pause picture reports "No MCI device open" again.
    os.remove(os.path.join(root, "Video", f"{MISSING_CLIP}.avi"))
    run.content = root
    env, _ = register_recorder(run.tmp)
    tb = Textbook(run).start(env)
    program = run.program
    if not tb.menu_reached():
        return
    soak = Soak(run, tb, seed)

    with run.case("warm-up: the defined errors' boxes learnt, a clip played, every screen opened once"):
        video = open_screen(tb, "Form29")
        soak.learn_box(video, PAUSE_PICTURE)  # "No MCI device open."
        soak.learn_box(video, VIDEO_TITLE_BOXES[MISSING_CLIP - 1])  # "Нет файла видеоурока …"
        panel = tb.region_on_screen(video, VIDEO_PANEL, inset=8)
        tb.play_clip(video, 1)
        wait_until(lambda: shown_clip(d.screenshot(panel)) == 1, 5, "the clip to play")
        for name in SCREENS:
            if name != "Form29":
                open_screen(tb, name)
        soak.only_the_menu()

    # The engine's caches fill over the first few thousand events (the tree's memory went from
    # some 290 to some 310 MiB in the first thousand, then on by about half a megabyte a
    # thousand): the warm-up's batches take it there before the counted ones begin.
    with run.case(f"warm-up: {WARM_UP} random events"):
        for _ in range(WARM_UP // BATCH):
            soak.batch()
            soak.only_the_menu()

    first, last = [], []
    t0 = time.monotonic()
    with run.case(f"{EVENTS} random events, seed {seed}: the program stays up"):
        for i in range(EVENTS // BATCH):
            soak.batch()
            soak.only_the_menu()
            done = (i + 1) * BATCH
            if done <= SAMPLED:
                first.append(at_rest(program))
            if done > EVENTS - SAMPLED:
                last.append(at_rest(program))
            if TRACE:
                parts = memory_parts(program)
                print(f"     {done}: {soak.last_screen}, " + ", ".join(f"{k} {v // 1024}" for k, v in parts.items())
                      + f"; processes {len(session_processes(program.pid))}", flush=True)
            if not program.running():
                raise AssertionError(f"the program ended after {done} events:\n{log_tail(program.log_path)}")
            if done % 2000 == 0:
                parts = memory_parts(program)
                print(f"     {done} events, {time.monotonic() - t0:.0f} s, {soak.boxes} boxes closed, own memory "
                      f"{sum(parts.values()) // 1024} MiB (" + ", ".join(f"{k} {v // 1024}" for k, v in parts.items())
                      + ")", flush=True)
        print(f"     clicks on a menu caption repeated: {soak.repeated_clicks}", flush=True)
        print("     batches per screen: " + " ".join(f"{n[4:]}:{v}" for n, v in soak.visits.items()), flush=True)

    with run.case("no error reported but those the textbook defines"):
        # A full run reaches the video lessons' controls many times; a short one may not.
        check(soak.boxes > 0 or EVENTS < 5000,
              "no error was reported at all: the soak never reached the video lessons' controls")
        check(not soak.unexpected, f"unexpected error boxes, pictures: {soak.unexpected}")

    with run.case(f"memory grows by less than {GROWTH_LIMIT:.0%} or {GROWTH_FLOOR_MIB} MiB from the first "
                  f"{SAMPLED} events to the last"):
        a, b = statistics.median(first), statistics.median(last)
        print(f"     samples in the first {SAMPLED} events {[v // 1024 for v in first]} MiB, in the last "
              f"{[v // 1024 for v in last]} MiB", flush=True)
        growth = (b - a) / a
        print(f"     the tree's own memory (medians) {a / 1024:.0f} MiB -> {b / 1024:.0f} MiB ({growth:+.1%}); "
              f"lowest {min(first) / 1024:.0f} -> {min(last) / 1024:.0f} MiB", flush=True)
        check(growth < GROWTH_LIMIT or b - a < GROWTH_FLOOR_MIB * 1024,
              f"grew by {growth:.1%}, {(b - a) / 1024:.0f} MiB")

    with run.case('afterwards "Выход" ends the program with code 0'):
        soak.only_the_menu()
        d.activate(tb.menu)
        wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
        tb.click_menu_item(1)
        code = program.wait_exit(5)
        check(code == 0, f"exit code {code}")
        signs = crash_signs(program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--seed", type=int, default=1, help="the random events' seed, to repeat a run")
    parser.add_argument("--events", type=int, default=EVENTS, help="counted random events")
    parser.add_argument("--warm-up", type=int, default=WARM_UP, help="random events before the counted ones")
    parser.add_argument("--trace", action="store_true",
                        help="print each batch's screen and the memory of the tree's parts after it")
    args = parser.parse_known_args()[0]
    EVENTS, WARM_UP, TRACE = args.events, args.warm_up, args.trace
    main(lambda run: body(run, args.seed), "soak", __doc__, parser)
