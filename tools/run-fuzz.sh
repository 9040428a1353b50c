#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz under Clang with libFuzzer, AddressSanitizer and UBSan
# in build-fuzz/, and runs each from its seed corpus for a bounded time: a crash, a sanitizer
# report, a leak or an input that takes longer than the time-out fails the run, and the input
# is kept in build-fuzz/findings/ (to become a row of the unit tests).
#   tools/run-fuzz.sh [SECONDS PER TARGET]     (default 12: about a minute for all six)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-fuzz
seconds=${1:-12}
targets=(fuzz_avi_header fuzz_charset fuzz_page_text fuzz_documents fuzz_content_names fuzz_checker)

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTEXTBOOK_FUZZ=ON -DTEXTBOOK_TESTS=OFF -DTEXTBOOK_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The offscreen platform, should anything of Qt's ask for one; no display is touched.
export QT_QPA_PLATFORM=offscreen
failed=()
for t in "${targets[@]}"; do
    # What a run finds goes into a corpus of the build's own; the tree's seeds are only read.
    mkdir -p "$build/corpus/$t"
    if ! "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/findings/$t-" \
        "$build/corpus/$t" "$top/tests/fuzz/corpus/$t" >"$build/$t.log" 2>&1; then
        failed+=("$t")
        tail -n 40 "$build/$t.log"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -n 1)
    echo "$t: ${runs:-?} runs in ${seconds} s"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: ${failed[*]} failed; the inputs are in $build/findings/" >&2
    exit 1
fi
