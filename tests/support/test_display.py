#!/usr/bin/python3
"""The display starter as the GUI tests use it (tests/with-display.sh): the display's size,
resolution and work area are the ones asked for, the command's exit status is the script's
(a failing test must not pass), and the display ends with the command, and with the script
when that is asked to end (as CTest does on a time-out)."""

import os
import signal
import subprocess
import sys
import time

WITH_DISPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "with-display.sh")

# What the command reports about its display, read back as "key=value" lines.
PROBE = r'''
echo display=$DISPLAY
echo "server=$(pgrep -d, -P $PPID -x 'Xvfb|openbox')"
xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/size=\1/p; s/^ *resolution: *\([0-9]*\)x.*/dpi=\1/p'
echo "xft=$(xrdb -query | sed -n 's/^Xft.dpi:[[:space:]]*//p')"
echo "workarea=$(xprop -root _NET_WORKAREA | sed -n 's/.*= //p')"
'''

# options | command | expected exit status | expected report (a subset)
CASES = [
    ([], PROBE, 0, {"size": "1024x768", "dpi": "96", "xft": "", "workarea": ""}),
    (["--wm", "--panel", "40"], PROBE, 0, {"size": "1024x768", "workarea": "0, 0, 1024, 728"}),
    (["--size", "1920x1080", "--wm", "--panel", "40"], PROBE, 0,
     {"size": "1920x1080", "workarea": "0, 0, 1920, 1040"}),
    (["--size", "800x600", "--wm"], PROBE, 0, {"size": "800x600", "workarea": "0, 0, 800, 600"}),
    (["--dpi", "120"], PROBE, 0, {"dpi": "120", "xft": "120"}),
    (["--wm", "--panel", "40"], PROBE + "exit 3", 3, {}),
    ([], PROBE + "kill -TERM $$", 128 + signal.SIGTERM, {}),
]


def alive(pids):
    """Which of the X server and the window manager (pids "1,2") still run. Processes, not the
    display's number: another run may take the number as soon as it is free."""
    left = []
    for pid in pids.split(","):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if f.read().split(b"\0")[0].endswith((b"Xvfb", b"openbox")):
                    left.append(pid)
        except OSError:
            pass
    return left


def gone_soon(pids, seconds=5):
    deadline = time.monotonic() + seconds
    while alive(pids):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def report(text):
    return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)


def main():
    failures = []
    for options, command, status, expected in CASES:
        what = " ".join(options) or "(defaults)"
        r = subprocess.run([WITH_DISPLAY, *options, "--", "sh", "-c", command], capture_output=True, text=True)
        got = report(r.stdout)
        wrong = {k: got.get(k) for k, v in expected.items() if got.get(k) != v}
        if r.returncode != status:
            failures.append(f"{what}: exit status {r.returncode}, not {status}\n{r.stderr}")
        if wrong:
            failures.append(f"{what}: {wrong}, not {expected}")
        if not got.get("display", "").startswith(":") or not got.get("server"):
            failures.append(f"{what}: no display given to the command\n{r.stderr}")
        elif not gone_soon(got["server"]):
            failures.append(f"{what}: the server or window manager of {got['display']} still runs after the command ended")

    # The script asked to end while its command runs: both end, and the display with them.
    p = subprocess.Popen([WITH_DISPLAY, "--wm", "--", "sh", "-c", PROBE + "exec sleep 60"],
                         stdout=subprocess.PIPE, text=True)
    got = {}
    for line in p.stdout:
        got.update(report(line))
        if "workarea" in got:
            break
    p.terminate()
    try:
        status = p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        status = p.wait()
        failures.append("the script did not end within 10 s of being asked to")
    if status != 128 + signal.SIGTERM:
        failures.append(f"the script asked to end: exit status {status}, not {128 + signal.SIGTERM}")
    if not got.get("server") or not gone_soon(got["server"]):
        failures.append(f"the script asked to end: the server or window manager of {got.get('display')} still runs")
        for pid in alive(got.get("server", "")):
            os.kill(int(pid), signal.SIGKILL)  # they are this test's own

    for f in failures:
        print("FAIL", f)
    print(f"{len(CASES) + 1} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
