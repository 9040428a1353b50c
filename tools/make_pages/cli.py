"""The command line: writes the whole set and checks its links."""

import os
import re
import sys

from .pages import build_pages
from .render import CP1251, render

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "1")
    os.makedirs(os.path.join(outdir, "img"), exist_ok=True)
    pages = build_pages()
    names = [p.name for p in pages]
    assert len(names) == len(set(names)), "duplicate page names"
    for i, page in enumerate(pages):
        render(i, page, outdir)
    # every link must lead to a page of the set
    known = set(names)
    for p in pages:
        with open(os.path.join(outdir, p.name), "rb") as fh:
            html = fh.read().decode("cp1251" if p.name in CP1251 else "utf-8")
        links = re.findall(r'href="([^"]+)"', html, re.I)
        assert links, p.name
        for link in links:
            target = link.replace("%20", " ")
            assert " " not in link and target in known, (p.name, link)
        for src in re.findall(r'SRC="([^"]+)"', html):
            assert os.path.isfile(os.path.join(outdir, src)), (p.name, src)
    print("%d pages written to %s" % (len(pages), outdir))
