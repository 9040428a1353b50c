#!/usr/bin/python3
"""A video title plays its clip in the panel: the panel's picture keeps changing, is no
longer the panel's own background, and covers the whole panel.

With --full-home the program runs as a student with a full home and no runtime folder
(sudo -u, su): its home is a tiny tmpfs filled to the brim, in a mount namespace of the
program's own, and XDG_RUNTIME_DIR is unset. The clip must play all the same (GStreamer's
run-time code buffer once crashed such a program with SIGBUS)."""

import argparse
import os
import shutil
import time

from desktop import check, main
from textbook import VIDEO, Textbook


# $0 is the home; the rest is the program's command line.
FULL_HOME = ('home=$0; mount -t tmpfs -o size=128k textbook-home "$home" || exit 97; '
             'cat /dev/zero > "$home/fill" 2>/dev/null; exec env -u XDG_RUNTIME_DIR "$@"')


def body(run, full_home):
    d = run.desktop
    wrapper = None
    if full_home:
        if os.geteuid() != 0 or not shutil.which("unshare"):
            print("     (not root, or no unshare: the home stays as it is)", flush=True)
        else:
            wrapper = ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c", FULL_HOME,
                       os.path.join(run.tmp, "home")]
    tb = Textbook(run).start(wrapper=wrapper)
    tb.menu_reached()
    wid = None
    with run.case('"Видеоуроки" opens the video lessons'):
        wid = tb.open_from_menu("Label30")
    if wid is None:
        return
    frames = []

    # Clip 4 is Cinepak, whose pictures GStreamer converts with code it compiles at run time.
    clip = 4 if full_home else 1
    with run.case(f'"Видео {clip}" plays: successive pictures of the panel differ'):
        panel, background = tb.play_clip(wid, clip)
        for _ in range(4):
            frames.append(d.screenshot(panel))
            time.sleep(0.25)
        changes = [a.difference(b, tolerance=16) for a, b in zip(frames, frames[1:])]
        print("     change between pictures: " + ", ".join(f"{c:.1%}" for c in changes), flush=True)
        check(all(c > 0.005 for c in changes), f"the panel stood still between pictures: {changes}")
        for i, f in enumerate(frames):
            check(f.difference(background) > 0.2, f"picture {i + 1} is the panel's background again")

    with run.case("the clip's picture fills the panel"):
        check(frames, "no pictures of the clip")
        # The clip is stretched over the whole panel: every ninth of the panel shows it.
        w, h = panel[2] // 3, panel[3] // 3
        for row in range(3):
            for col in range(3):
                cell = (col * w, row * h, w, h)
                moved = max(background.crop(*cell).difference(f.crop(*cell)) for f in frames)
                check(moved > 0.1, f"part {row + 1},{col + 1} of the panel shows no video ({moved:.1%} changed)")
        run.keep(frames[-1], "playing")

    with run.case("the back button hides the screen"):
        tb.leave(VIDEO, wid)

    with run.case("the program is still running"):
        check(tb.program.running(), f"the program ended with {tb.program.proc.returncode}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--full-home", action="store_true")
    full = parser.parse_known_args()[0].full_home
    main(lambda run: body(run, full), "video-full-home" if full else "video", __doc__)
