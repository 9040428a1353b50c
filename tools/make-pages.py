#!/usr/bin/env python3
"""Writes the sample HTML pages of the textbook into content/1/.

The set has the lab documents of both practicums ("3D графика и анимация"
and "3D моделирование"), the methodological instructions and the lecture
theses with their eleven topics.  About a third of the pages are saved in
windows-1251 with the old office-export style markup (their pictures go to
content/1/img/ as SVG files), the rest are UTF-8 with inline SVG.

The output depends on nothing but the make_pages package next to this file,
so running it again gives byte-identical pages.

    python3 tools/make-pages.py [output-dir]     (default: content/1)
"""

import os
import sys

# The package lives next to this file; its compiled copies are not left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_pages.cli import main  # noqa: E402

if __name__ == "__main__":
    main()
