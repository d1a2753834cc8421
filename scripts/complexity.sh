#!/usr/bin/env bash
# Reports the functions of engine/, game/ and app/ whose cognitive complexity is over 40
# (clang-tidy's readability-function-cognitive-complexity) or that run over 80 lines
# (readability-function-size), on the dev build's compile_commands.json, and the source
# files over 500 lines.
#
#   scripts/complexity.sh [PATH...]     default: engine game app
#
# Exits non-zero when anything is reported. Needs clang-tidy (Debian's clang-tidy).
set -euo pipefail
cd "$(dirname "$0")/.."
threshold=40
max_lines=500
max_function_lines=80
dirs=("$@")
[ ${#dirs[@]} -gt 0 ] || dirs=(engine game app)

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
command -v clang-tidy >/dev/null || { echo "clang-tidy is missing: apt-get install clang-tidy" >&2; exit 2; }

found=0
mapfile -t sources < <(find "${dirs[@]}" -name '*.cpp' | sort)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# One process per source, six at a time; headers are checked through the sources.
printf '%s\n' "${sources[@]}" | xargs -P 6 -I{} clang-tidy -p build/dev --quiet \
  --checks='-*,readability-function-cognitive-complexity,readability-function-size' \
  --config="{CheckOptions: [{key: readability-function-cognitive-complexity.Threshold, value: $threshold}, {key: readability-function-cognitive-complexity.DescribeBasicIncrements, value: false}, {key: readability-function-size.LineThreshold, value: $max_function_lines}]}" \
  --header-filter="^$PWD/($(IFS='|'; echo "${dirs[*]}"))/" {} 2>/dev/null |
  grep -E "warning: function .* (has cognitive complexity|exceeds recommended size)" >>"$report" || true
if [ -s "$report" ]; then
  sort -u "$report" | sed "s|^$PWD/||"
  found=$((found + $(sort -u "$report" | wc -l)))
fi

while read -r lines file; do
  [ "$file" = total ] && continue
  if [ "$lines" -gt "$max_lines" ]; then
    echo "$file: $lines lines (over $max_lines)"
    found=$((found + 1))
  fi
done < <(find "${dirs[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 wc -l)

echo "== $found over the limits (complexity $threshold, $max_function_lines lines a function, $max_lines a file)"
[ "$found" -eq 0 ]
