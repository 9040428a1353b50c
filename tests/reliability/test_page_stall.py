#!/usr/bin/python3
"""Pages that will not stop, all in one course, all loading at start as every page does: an
endless loop, a page of one 50 MB line, 200,000 nested tags, a window.open flood, a page that
takes 256 MiB a second, and two that raise alerts without end once they are on view. The
program stays usable: the hung pages are stopped and say so, the other pages show their
content, no window is opened, the reader leaves an alert loop by Escape and the back button,
and «Выход» ends the program within 3 s while alerts come."""

import os
import time

from reliability import (FORM, Textbook, check, colour_share, crash_signs, log_tail, managed_windows,
                         memory_parts, open_screen, page_colour, page_html, view_region, wait_colour,
                         wait_until, write_content, write_file)
from desktop import main

EXIT_WITHIN = 3.0
BOX_TITLE = "Сообщение веб-страницы"
NOTICE = (240, 240, 240)  # the stopped page's notice
LOOP = "Form19"  # lab7.htm
LONG_LINE = "Form23"  # lab11.htm
NESTED = "Form24"  # lab12.htm
FLOOD = "Form21"  # lab9.htm
HOG = "Form22"  # lab10.htm
ALERTS = "Form25"  # lab13.htm
ALERTS_AT_EXIT = "Form26"  # lab14.htm
# Alerts without end, once the page is on view.
ALERT_LOOP = ("<script>setInterval(function () { if (document.visibilityState == 'visible') "
              "for (;;) alert('Ещё сообщение'); }, 200);</script>")


def hostile(name, script):
    """The page of that name, its own colour, with a script or a body of its own."""
    return page_html(name).replace(b"</body>", script + b"</body>")


def write_hostile(root):
    one = os.path.join(root, "1")
    write_file(os.path.join(one, "lab7.htm"), hostile("lab7.htm", b"<script>while (true) {}</script>"))
    write_file(os.path.join(one, "lab11.htm"), hostile("lab11.htm", b"<p>" + b"x" * (50 << 20) + b"</p>"))
    write_file(os.path.join(one, "lab12.htm"), hostile("lab12.htm", b"<div>" * 200000))
    write_file(os.path.join(one, "lab9.htm"), hostile(
        "lab9.htm", b"<script>for (var i = 0; i < 10000; ++i) window.open('lab1.htm', '_blank');</script>"))
    write_file(os.path.join(one, "lab10.htm"), hostile(
        "lab10.htm", b"<script>var kept = []; setInterval(function () { var b = new Uint8Array(256 << 20); "
                     b"b.fill(1); kept.push(b); }, 1000);</script>"))
    for page in ("lab13.htm", "lab14.htm"):
        write_file(os.path.join(one, page), hostile(page, ALERT_LOOP.encode()))


def boxes(d):
    return [w for w, n in managed_windows(d) if n == BOX_TITLE]


def body(run):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"), clips=False)
    write_hostile(root)
    run.content = root
    tb = Textbook(run).start()
    program = run.program
    if not tb.menu_reached():
        return

    with run.case("the other pages show their content: a viewer and the theses"):
        for name, page in (("Form17", "lab5.htm"), ("Form16", "Str.Vzl.htm")):
            wid = open_screen(tb, name)
            wait_colour(tb, view_region(tb, name, wid), page_colour(page), f"{page} to show", timeout=40)
            tb.leave(FORM[name], wid)

    for name, what in ((LOOP, "the endless loop"), (LONG_LINE, "the 50 MB line"), (NESTED, "the nested tags")):
        with run.case(f"{what}: stopped, or shown; never a blank view"):
            wid = open_screen(tb, name)
            region = view_region(tb, name, wid)
            page = FORM[name].title

            def settled():
                shot = d.screenshot(region)
                own = VIEW_COLOUR[name]
                return colour_share(shot, NOTICE, 12) >= 0.8 or colour_share(shot, own, 12) >= 0.5

            wait_until(settled, 40, f"{page}: the notice or the page itself")
            tb.leave(FORM[name], wid)

    with run.case("the window.open flood opened nothing"):
        wid = open_screen(tb, FLOOD)
        time.sleep(1)
        opened = [n for _, n in managed_windows(d) if n == "lab1.htm"]
        check(not opened, f"{len(opened)} windows opened")
        tb.leave(FORM[FLOOD], wid)

    with run.case("an alert loop on view: Escape answers a box, the back button leaves"):
        wid = open_screen(tb, ALERTS)
        t0 = time.monotonic()
        first = wait_until(lambda: boxes(d), 30, "a box")[0]
        print(f"     a box after {time.monotonic() - t0:.1f} s", flush=True)
        d.activate(first)
        d.key("Escape")
        wait_until(lambda: first not in boxes(d), 5, "Escape to answer the box")
        tb.leave(FORM[ALERTS], wid, timeout=10)
        wait_until(lambda: not boxes(d), 5, "the boxes to go with the screen")

    with run.case("the memory hog did not take the program with it"):
        check(program.running(), f"the program ended:\n{log_tail(program.log_path)}")
        parts = memory_parts(program)
        print(f"     memory (KiB): {parts}", flush=True)
        check(parts["program"] < 1 << 20, f"the program itself holds {parts['program']} KiB")
        wid = open_screen(tb, "Form18")
        wait_colour(tb, view_region(tb, "Form18", wid), page_colour("lab6.htm"), "lab6.htm to show", timeout=40)
        tb.leave(FORM["Form18"], wid)

    with run.case(f"«Выход» while alerts come: the program ends within {EXIT_WITHIN:g} s"):
        open_screen(tb, ALERTS_AT_EXIT)
        wait_until(lambda: boxes(d), 15, "a box")
        d.activate(tb.menu)
        wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
        t0 = time.monotonic()
        tb.click_menu_item(1)
        code = program.wait_exit(EXIT_WITHIN + 5)
        took = time.monotonic() - t0
        check(code is not None, f"still running {EXIT_WITHIN + 5:g} s after «Выход»")
        print(f"     ended after {took:.2f} s with code {code}", flush=True)
        check(took <= EXIT_WITHIN, f"it took {took:.2f} s")

    with run.case("no crash in the output"):
        signs = crash_signs(program.log_path)
        check(not signs, "crash signs in the output:\n" + "\n".join(signs))


VIEW_COLOUR = {LOOP: page_colour("lab7.htm"), LONG_LINE: page_colour("lab11.htm"),
               NESTED: page_colour("lab12.htm")}

if __name__ == "__main__":
    main(body, "page-stall", __doc__)
