#!/usr/bin/env python3
"""Names the folder in every include of one of our headers: "Form.h" becomes
"core/forms/Form.h", as the tree's root is the one include directory of our targets.

Rewrites our C++ files in place and is safe to run again; run it after a merge brings
includes by bare name, then tools/format.sh (the include blocks are sorted by path).
A header name that two folders share is left as it is and reported.
"""
import collections
import pathlib
import re
import subprocess
import sys

top = pathlib.Path(__file__).resolve().parent.parent
tracked = subprocess.run(["git", "-C", str(top), "ls-files", "-z", "--", "*.cpp", "*.h"],
                         check=True, capture_output=True, text=True).stdout.split("\0")
# tools/assetgen is a project of its own, built apart from the tree: its headers sit beside
# its sources and are included by bare name.
tracked = [f for f in tracked if f and not f.startswith("tools/assetgen/")]

where = collections.defaultdict(list)
for f in tracked:
    if f.endswith(".h"):
        where[pathlib.PurePosixPath(f).name].append(f)

include = re.compile(r'^(\s*#\s*include\s*")([^"/]+)(")', re.MULTILINE)
ambiguous = set()
changed = 0
for f in tracked:
    path = top / f
    text = path.read_text(encoding="utf-8")

    def qualify(m):
        places = where.get(m.group(2), [])
        if len(places) != 1:
            if len(places) > 1:
                ambiguous.add(m.group(2))
            return m.group(0)  # not ours (moc's output), or not to be guessed
        return m.group(1) + places[0] + m.group(3)

    new = include.sub(qualify, text)
    if new != text:
        path.write_text(new, encoding="utf-8")
        changed += 1
print(f"fix-includes: {changed} files rewritten")
for name in sorted(ambiguous):
    print(f"fix-includes: {name} is in {', '.join(where[name])}: left by bare name",
          file=sys.stderr)
sys.exit(1 if ambiguous else 0)
