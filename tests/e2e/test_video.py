#!/usr/bin/python3
"""A video title plays its clip in the panel: the panel's picture keeps changing, is no
longer the panel's own background, and covers the whole panel."""

import time

from desktop import check, main
from textbook import VIDEO, Textbook


def body(run):
    d = run.desktop
    tb = Textbook(run).start()
    tb.menu_reached()
    wid = None
    with run.case('"Видеоуроки" opens the video lessons'):
        wid = tb.open_from_menu("Label30")
    if wid is None:
        return
    frames = []

    with run.case('"Видео 1" plays: successive pictures of the panel differ'):
        panel, background = tb.play_clip(wid, 1)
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


if __name__ == "__main__":
    main(body, "video", __doc__)
