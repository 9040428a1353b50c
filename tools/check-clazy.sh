#!/usr/bin/env bash
# Runs clazy's Qt checks (KDE's level0 and level1) over our own sources as a build compiles
# them, and fails on any finding. Like tools/check-tidy.sh it reads the build's
# compile_commands.json, so the build must have been made first.
#   tools/check-clazy.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-clazy: $build/compile_commands.json is missing: configure and build first" >&2
    exit 1
fi
command -v clazy-standalone >/dev/null || {
    echo "check-clazy: clazy-standalone is missing (Debian: clazy)" >&2
    exit 1
}
ours="$top/(core|files|media|search|web|player|screens|shell|checker)/"
# Our library and program sources, as the build lists them; the tests' fixtures are left
# to clang-tidy.
mapfile -t sources < <(/usr/bin/python3 - "$build/compile_commands.json" "$ours" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
print("\n".join(sorted({e["file"] for e in entries if re.match(sys.argv[2], e["file"])})))
PY
)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clazy-standalone -p "$build" \
    --checks=level0,level1 --header-filter="$ours" --ignore-included-files >"$log" 2>&1 || true
findings=$(grep -E '(warning|error): .*\[-Wclazy-' "$log" | sort -u || true)
if [ -n "$findings" ]; then
    # The finding and the lines clazy quotes with it.
    grep -A3 -E '\[-Wclazy-' "$log"
    echo "check-clazy: $(wc -l <<<"$findings") finding(s) in ${#sources[@]} files (above)" >&2
    exit 1
fi
if grep -qE '(fatal )?error: ' "$log"; then
    grep -E 'error: ' "$log" | head -20
    echo "check-clazy: clazy could not read some sources (above)" >&2
    exit 1
fi
echo "check-clazy: no findings in ${#sources[@]} files"
