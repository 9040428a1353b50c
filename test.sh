#!/usr/bin/env bash
# Installs what is missing, builds the textbook and runs every test: unit tests, GUI tests
# on virtual displays, the end-to-end tests of the built program and the package check;
# then the unit and GUI tests once more in an AddressSanitizer + UBSan build. Every build
# treats compiler warnings as errors, a Clang build checks what GCC lets pass, clang-tidy
# checks our sources and clang-format their layout.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
# Each stage names itself; a stop says which stage it was, in one line of its own.
stage="installing what is missing"
stopped() {
    local rc=$?
    [ "$rc" -eq 0 ] || echo "== test.sh stopped (exit $rc): $stage" >&2
}
trap stopped EXIT
"$top/tools/install-deps.sh" --test
jobs=$(nproc)
stage="the layout check (tools/format.sh puts it right)"
# The layout first: it takes a second, and tools/format.sh puts it right.
"$top/tools/check-format.sh"
stage="pyflakes and shellcheck (tools/check-scripts.sh)"
"$top/tools/check-scripts.sh"
stage="the library boundaries (tools/check-includes.py)"
# What each folder may include and link: a crossing fails at once.
"$top/tools/check-includes.py"

stage="the Release build"
# The builds are CMakePresets.json's: release (build/), clang and asan.
cd "$top"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
stage="the Clang build and its unit tests"
# The same tree under Clang, warnings as errors too: what one compiler lets pass the other
# may not. Its unit tests run; the rest are the Release build's to run.
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
ctest --preset clang -j "$jobs"
stage="the fuzz targets (tools/run-fuzz.sh)"
"$top/tools/run-fuzz.sh" # each reader of a course's bytes under libFuzzer, about a minute in all
stage="clang-tidy"
# clang-tidy's checks (.clang-tidy) over our sources, as the Release build compiles them.
"$top/tools/check-tidy.sh" "$top/build"
stage="clazy"
# clazy's Qt checks (KDE's level0 and level1), the same way.
"$top/tools/check-clazy.sh" "$top/build"
stage="the Release build's tests"
if ! ctest --test-dir "$top/build" --output-on-failure -j "$jobs" --timeout 900; then
    # The tests that drive a whole desktop or a whole program under hostile input (labels
    # e2e and reliability) depend on a loaded machine's timing: those, and only those, get
    # one more run, alone at lower load. A fault fails again; a test that passes the second
    # time is named as flaky.
    failed=$(cut -d: -f2 "$top/build/Testing/Temporary/LastTestsFailed.log")
    timed=$(ctest --test-dir "$top/build" -N -L 'e2e|reliability' | sed -n 's/^ *Test *#[0-9]*: //p')
    others=$(grep -vxFf <(echo "$timed") <<<"$failed" || true)
    if [ -n "$others" ]; then
        stage="the Release build's tests: failed outside the e2e and reliability labels: $(tr '\n' ' ' <<<"$others")"
        exit 1
    fi
    # The pictures and logs of the first failure are kept beside those of the second run.
    for d in "$top"/build/tests/*/failures; do
        [ -d "$d" ] && rm -rf "$d-first-run" && cp -r "$d" "$d-first-run"
    done
    echo "== run again on their own, as labelled e2e or reliability (timing under load): $(tr '\n' ' ' <<<"$failed")"
    stage="the second run of the e2e and reliability tests that failed under load: $(tr '\n' ' ' <<<"$failed")"
    ctest --test-dir "$top/build" --output-on-failure --rerun-failed -j 2 --timeout 900
    echo "== FLAKY (failed under load, passed alone): $(tr '\n' ' ' <<<"$failed")"
fi

# The web engine's own code deletes some objects through a base of another size, and the
# libraries below us (D-Bus, fontconfig, PulseAudio, GLib, unloaded plugins) keep memory to
# the end: those two checks are left to the unit tests, which run on our code alone. The
# package and install checks are not repeated here.
stage="the AddressSanitizer + UBSan build and its tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1 \
    ctest --preset asan -j "$jobs"
# The page watchdog's test judges renderers by the time they take to answer, which the
# sanitizer build's slower program side stretches past its bounds; the Release run has it.
ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 \
    ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs" -L 'gui|checker' \
    -E '^tst_page_stall$' --timeout 900
