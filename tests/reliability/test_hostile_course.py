#!/usr/bin/python3
"""A course from a stranger's stick (make_hostile_course.py): pages that try every way to
the network, scripts that try to hand addresses to the desktop's browser in answer to the
reader's keys and clicks, a hidden page that prints, links to programs under a document's
name. The program runs in a network of its own (netwatch.py: loopback listeners on the
ports the pages aim at, and every other address routed to a tunnel that writes down what
reaches it). Nothing arrives anywhere; nothing goes to the desktop without the reader's click
on a link and their "Открыть"; every screen still switches, the other pages show their
content, and "Выход" ends the program within 3 s.

Needs root (a network namespace and a tunnel device); without it the test is skipped."""

import json
import os
import subprocess
import sys
import time

import make_hostile_course as course
from reliability import (FORM, VIEWER_PAGES, Textbook, check, close_error_box, crash_signs, error_boxes,
                         managed_windows, open_every_screen, open_screen, page_colour, view_region, wait_colour,
                         wait_until)
from desktop import main
from textbook import ADDRESS_BOX, address_boxes, answer_address_box, register_programs

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
# How long the pages are left to try on their own, hidden and on view.
HIDDEN_WATCH, ON_VIEW_WATCH = 8, 5
PRINT_TITLES = ("Печать", "Print")
DOCUMENT_TYPES = ["application/vnd.oasis.opendocument.text", "application/zip"]
WEB_TYPES = ["x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/mailto"]
# The pages of the attacks, by screen; the other viewers' pages must show as they are.
ATTACKED = {a.page for a in course.ATTACKS.values()}
SCREEN_OF = {page: form for form, page in VIEWER_PAGES.items()}


def can_watch():
    if os.geteuid() != 0:
        return "not root: no network namespace of its own"
    for tool in ("unshare", "nsenter", "ip"):
        if subprocess.run(["which", tool], capture_output=True).returncode != 0:
            return f"{tool} is missing"
    if not os.path.exists("/dev/net/tun"):
        return "no /dev/net/tun"
    return None


class Network:
    """netwatch.py in a network namespace of its own, and what it has seen."""

    def __init__(self, workdir):
        self.record = os.path.join(workdir, "network.jsonl")
        open(self.record, "w").close()
        ports = ["--tcp", ",".join(map(str, course.TCP_PORTS)), "--udp", ",".join(map(str, course.UDP_PORTS))]
        self.proc = subprocess.Popen(["unshare", "--net", "--", sys.executable, "-B",
                                      os.path.join(HERE, "netwatch.py"), self.record, *ports],
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.proc.stdout.readline().strip()
        if line != "ready":
            self.stop()
            raise RuntimeError(f"the network of its own did not come up: {line} {self.proc.stdout.read()}")

    @property
    def namespace(self):
        return f"/proc/{self.proc.pid}/ns/net"

    def seen(self):
        with open(self.record) as f:
            return [json.loads(line) for line in f if line.strip()]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def handed(record):
    try:
        with open(record, "rb") as f:
            return [p.decode("utf-8", "replace") for p in f.read().split(b"\0") if p]
    except FileNotFoundError:
        return []


def summary(seen):
    counts = {}
    for s in seen:
        key = f"{s['seen']} {s.get('proto')} {s.get('dst', s.get('peer', ''))}:{s.get('dport', s.get('port', ''))}"
        counts[key] = counts.get(key, 0) + 1
    return ", ".join(f"{n}x {k}" for k, n in sorted(counts.items()))


def check_nothing_arrived(network, what):
    seen = network.seen()
    check(not seen, f"{what}: {len(seen)} packets or arrivals: {summary(seen)}")


def print_dialogs(d):
    return [t for _, t in managed_windows(d) if any(p in t for p in PRINT_TITLES)]


def body(run):
    d = run.desktop
    root = course.make(os.path.join(run.tmp, "hostile"))
    run.content = root
    env, record = register_programs(run.tmp, [("hostile-documents", "%f", DOCUMENT_TYPES),
                                              ("hostile-web", "%u", WEB_TYPES)], record_name="handed.bin")
    network = Network(run.tmp)
    try:
        # nsenter enters the watched network and runs the program itself in its place.
        tb = Textbook(run).start(env, wrapper=["nsenter", f"--net={network.namespace}", "--"])
        if not tb.menu_reached():
            return
        program = run.program

        with run.case("every page loads and acts hidden: nothing arrives, nothing is handed over, no print dialog"):
            deadline = time.monotonic() + HIDDEN_WATCH
            while time.monotonic() < deadline:
                check(not print_dialogs(d), f"a print dialog came up: {print_dialogs(d)}")
                time.sleep(0.25)
            check_nothing_arrived(network, "while the pages were hidden")
            check(not handed(record), f"handed to the desktop: {handed(record)}")

        with run.case("the network page on view, clicked and typed at: nothing arrives"):
            form = SCREEN_OF[course.ATTACKS["network"].page]
            wid = open_screen(tb, form)
            region = view_region(tb, form, wid)
            wait_colour(tb, region, page_colour(course.ATTACKS["network"].page), "the network page to show")
            for y in (60, 200, 400):
                d.click(region[0] + 40, region[1] + y)
                d.key("a")
                d.key("Return")
            time.sleep(ON_VIEW_WATCH)
            check_nothing_arrived(network, "with the page on view and the reader at it")
            check(not address_boxes(d), "an address box came up")
            tb.leave(FORM[form], wid)

        with run.case("a script's addresses after the reader's keys and clicks reach no desktop browser"):
            form = SCREEN_OF[course.ATTACKS["script to desktop"].page]
            wid = open_screen(tb, form)
            region = view_region(tb, form, wid)
            wait_colour(tb, region, page_colour(course.ATTACKS["script to desktop"].page), "the page to show")
            below_link = (region[0] + 40, region[1] + region[3] * 3 // 4)
            for _ in range(3):
                d.click(*below_link)
                d.key("a")
                d.key("Return")
            time.sleep(2)
            check(not address_boxes(d), "an address box came up for a script's address")
            check(not handed(record), f"handed to the desktop: {handed(record)}")

        with run.case('the reader\'s click on the page\'s link asks; "Отмена" hands nothing over'):
            on_link = (region[0] + 40, region[1] + 40)
            d.move(*on_link)
            d.click(*on_link)
            box = wait_until(lambda: (address_boxes(d) or [None])[0], 8, f'the box "{ADDRESS_BOX}"')
            run.keep(d.settle(None), "address-box")
            answer_address_box(d, box, open_it=False)
            wait_until(lambda: box not in address_boxes(d), 5, "the box to close")
            time.sleep(1)
            check(not handed(record), f"handed to the desktop: {handed(record)}")

        with run.case('the reader\'s click on the page\'s link and "Открыть" hand over that address alone'):
            d.activate(wid)
            wait_until(lambda: d.active_window() == wid, 3, "the screen to be active")
            d.move(*on_link)
            d.click(*on_link)
            box = wait_until(lambda: (address_boxes(d) or [None])[0], 8, f'the box "{ADDRESS_BOX}"')
            answer_address_box(d, box, open_it=True)
            wait_until(lambda: handed(record), 8, "the desktop's browser to be given the address")
            time.sleep(1)
            check(handed(record) == [course.LINK_ADDRESS], f"handed {handed(record)}, expected {course.LINK_ADDRESS}")
            tb.leave(FORM[form], wid)

        with run.case("a page on view that prints by itself brings no print dialog"):
            form = SCREEN_OF[course.ATTACKS["print"].page]
            wid = open_screen(tb, form)
            deadline = time.monotonic() + 4
            while time.monotonic() < deadline:
                check(not print_dialogs(d), f"a print dialog came up: {print_dialogs(d)}")
                time.sleep(0.25)
            tb.leave(FORM[form], wid)

        with run.case("links to programs under a document's name are refused; a document goes to its program"):
            form = SCREEN_OF[course.ATTACKS["files"].page]
            wid = open_screen(tb, form)
            region = view_region(tb, form, wid)
            before = len(handed(record))
            names = list(course.REFUSED_FILES) + [course.ALLOWED_FILE[0]]
            scale = tb.scale / 100 if FORM[form].scaled else 1
            for i, name in enumerate(names):
                d.activate(wid)
                wait_until(lambda: d.active_window() == wid, 3, "the screen to be active")
                y = region[1] + int((course.FILE_LINK_TOP + i * course.FILE_LINK_STEP + 20) * scale)
                d.click(region[0] + 40, y)
                if name in course.REFUSED_FILES:
                    box = wait_until(lambda: (error_boxes(d) or [None])[0], 8, f"the refusal of {name}")
                    close_error_box(d, box)
                    wait_until(lambda: box not in error_boxes(d), 5, "the refusal to close")
                else:
                    got = wait_until(lambda: handed(record)[before:], 8, f"{name} to go to its program")
                    check(len(got) == 1 and got[0].endswith("/1/" + name), f"handed {got}, expected {name}")
            check(len(handed(record)) == before + 1, f"handed {handed(record)[before:]}")
            tb.leave(FORM[form], wid)

        with run.case("every screen switches; the pages that do no harm show their content"):
            def visit(name, wid):
                page = VIEWER_PAGES.get(name)
                if page and page not in ATTACKED:
                    wait_colour(tb, view_region(tb, name, wid), page_colour(page), f"{page} to show on {name}")
            open_every_screen(tb, visit)

        with run.case('"Выход" ends the program within 3 s'):
            d.activate(tb.menu)
            wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
            tb.click_menu_item(1)
            check(program.wait_exit(3) == 0, "the program did not end with code 0 within 3 s")
            check(not crash_signs(program.log_path), f"crash signs: {crash_signs(program.log_path)}")

        with run.case("over the whole session nothing arrived anywhere, and only the link's address left"):
            check_nothing_arrived(network, "over the session")
            web = [h for h in handed(record) if "://" in h and not h.startswith("file:")]
            check(web == [course.LINK_ADDRESS], f"addresses handed over: {web}")
    finally:
        network.stop()


if __name__ == "__main__":
    why = can_watch()
    if why:
        print(f"SKIP hostile course: {why}", flush=True)
        sys.exit(SKIPPED)
    main(body, "hostile-course", __doc__)
