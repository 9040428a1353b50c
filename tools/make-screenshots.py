#!/usr/bin/python3
"""The two screenshots the package ships with its AppStream data, made on the end-to-end
tests' own virtual desktop (Xvfb, openbox and a panel, 1024x768): the main menu, and the
page of laboratory work 5 opened from it, on the sample content.
  python3 tools/make-screenshots.py --program build/shell/textbook3d --content content \\
      --artifacts packaging/screenshots
Writes main-menu.png and lab.png into the --artifacts folder."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop import main  # noqa: E402
from textbook import Textbook  # noqa: E402


def body(run):
    d = run.desktop
    out = run.args.artifacts
    os.makedirs(out, exist_ok=True)
    tb = Textbook(run).start()
    if not tb.menu_reached():
        return
    whole = (0, 0, d.width, d.height)
    with run.case("main menu"):
        d.move(d.width - 1, 0)  # the pointer out of the picture's way
        d.settle(whole, timeout=10)
        d.screenshot().save(os.path.join(out, "main-menu.png"))
    with run.case("a lab"):
        tb.open_from_menu("Label10")  # "Лабораторная работа № 5"
        d.move(d.width - 1, 0)
        d.settle(whole, timeout=15, pause=1.0)
        d.screenshot().save(os.path.join(out, "lab.png"))


if __name__ == "__main__":
    main(body, "screenshots", __doc__)
