#!/usr/bin/env bash
# pyflakes over our Python scripts and shellcheck over our shell scripts, at zero findings:
# an unused name or an unquoted expansion fails the suite like a compiler warning does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t python < <(git ls-files '*.py')
    mapfile -t shell < <(git ls-files '*.sh' .ci/run)
else
    mapfile -t python < <(find . -path './build*' -prune -o -name '*.py' -print)
    mapfile -t shell < <(find . -path './build*' -prune -o -name '*.sh' -print; [ -e .ci/run ] && echo .ci/run)
fi
/usr/bin/python3 -m pyflakes "${python[@]}"
shellcheck "${shell[@]}"
