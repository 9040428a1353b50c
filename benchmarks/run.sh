#!/usr/bin/env bash
# Measures the built textbook against what the same machine does with the same toolkit:
# start-up, memory, screen switching, idle CPU and video playback, each as a median of runs
# alternated with its anchor and as a ratio to it. Writes benchmarks/RESULTS.md.
#
# Builds nothing of the textbook: it measures build/shell/textbook3d as ./test.sh built it.
# The anchors come from the same build (build/benchmarks/) when the project includes this
# folder, and are otherwise built here into a temporary folder.
#   benchmarks/run.sh [--build DIR] [--quick] [bench.py options...]
#     --build DIR   measure DIR/shell/textbook3d instead of build/ (a build of a change)
#     --quick       every measurement once, briefly, to try the script; RESULTS.md is kept
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$top/build
if [ "${1:-}" = --build ]; then
    build=$(cd "$2" && pwd)
    shift 2
fi
program=$build/shell/textbook3d
if [ ! -x "$program" ]; then
    echo "benchmarks/run.sh: $program is missing: build the textbook first (./test.sh)" >&2
    exit 1
fi

# The measuring tools, and the browser and the player the textbook is compared with.
want=(xvfb xauth openbox xdotool x11-utils x11-xserver-utils python3 ffmpeg procps
      gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
      gstreamer1.0-x chromium cmake ninja-build g++ vmtouch)
missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
anchors=$build/benchmarks
if [ ! -x "$anchors/bench-floor" ] || [ ! -x "$anchors/bench-webview" ]; then
    echo "Building the anchor programs ..."
    cmake -S "$here" -B "$tmp/anchors" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$tmp/anchors" >/dev/null
    anchors=$tmp/anchors
fi

# The search of the whole textbook is timed by a program of the project's own build.
search=
[ -x "$build/benchmarks/bench-search" ] && search=$build/benchmarks/bench-search

extra=()
if [ "${1:-}" = --quick ]; then
    shift
    extra=(--runs-startup 2 --runs-memory 1 --runs-video 1 --round-trips 5 --rested-trips 2 --idle-seconds 6
           --idle-seconds-anchor 3 --video-seconds 4 --walk-rounds 1)
    results=$tmp/RESULTS.md
else
    results=$here/RESULTS.md
fi

/usr/bin/python3 -B "$here/bench.py" \
    --textbook "$program" \
    --scaling "$build/tests/textbook3d-scaling" \
    --floor "$anchors/bench-floor" \
    --webview "$anchors/bench-webview" \
    --chromium "$(command -v chromium)" \
    --content "$top/content" \
    --results "$results" \
    ${search:+--search "$search"} \
    "${extra[@]}" "$@"
