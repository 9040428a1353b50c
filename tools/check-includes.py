#!/usr/bin/env python3
"""Checks the boundaries between the libraries: which folder's headers each folder may
include, and which targets each folder's CMakeLists.txt may link. The splash card runs on
core/ alone, so core/ reaches nothing of the heavy libraries; files/, media/ and search/ are
used by the checker too and know nothing of the windows; web/ and player/ meet only in the
screens. Prints each crossing and fails if there is one."""

import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# folder -> the folders (and targets, by the same names) it must not reach
FORBIDDEN = {
    "core": {"web", "player", "media", "search", "screens", "shell"},
    "media": {"core", "math"},
    "files": {"core", "math"},
    "search": {"core", "math"},
    "web": {"player"},
    "player": {"web"},
}
# The targets whose folder is not their name.
TARGET_FOLDER = {"math": "core", "textbook3d-screens": "shell", "textbook3d": "shell"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
LINK = re.compile(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", re.S)
SOURCES = (".cpp", ".h", ".hpp", ".cc")


def include_crossings(folder, forbidden):
    found = []
    for dirpath, _, names in os.walk(os.path.join(TOP, folder)):
        for name in sorted(names):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1).split("/")[0] in forbidden:
                        found.append(f"{os.path.relpath(path, TOP)}:{n}: includes {m.group(1)}")
    return found


def link_crossings(folder, forbidden):
    found = []
    for dirpath, _, names in os.walk(os.path.join(TOP, folder)):
        if "CMakeLists.txt" not in names:
            continue
        path = os.path.join(dirpath, "CMakeLists.txt")
        with open(path, encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        for m in LINK.finditer(text):
            for lib in m.group(2).split():
                if TARGET_FOLDER.get(lib, lib) in forbidden or lib in forbidden:
                    found.append(f"{os.path.relpath(path, TOP)}: {m.group(1)} links {lib}")
    return found


def main():
    crossings = []
    for folder, forbidden in sorted(FORBIDDEN.items()):
        crossings += include_crossings(folder, forbidden) + link_crossings(folder, forbidden)
    for c in crossings:
        print(c)
    if crossings:
        print(f"{len(crossings)} crossing(s) of the library boundaries (CONTRIBUTING.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
