#!/usr/bin/env bash
# Compares two folders of game summaries seed by seed, every field but the timings
# (wallSeconds, a per-phase "profile", and any field named *Ms, *Us or *Micros, wherever
# it sits), so that a change meant to keep behaviour can show it did.
#
#   scripts/compare-summaries.sh BEFORE AFTER [SEEDS]
#
# Each folder holds <seed>.json for seeds 1..SEEDS (default 200), as written by
#   build/dev/app/supermarket --headless --autoplay --seed N --max-seconds 200 --summary DIR/N.json
# scripts/compare-summaries.sh --play DIR [SEEDS] plays them into DIR first (dev build,
# six at a time). Exits non-zero when any seed differs or is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/compare-summaries.sh BEFORE AFTER [SEEDS] | --play DIR [SEEDS]" >&2; exit 2; }

play() {
  local dir=$1 seeds=$2 running=0
  mkdir -p "$dir"
  export SDL_VIDEODRIVER=offscreen
  for ((s = 1; s <= seeds; s++)); do
    build/dev/app/supermarket --headless --autoplay --seed "$s" --max-seconds 200 --summary "$dir/$s.json" \
      >"$dir/$s.out" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge 6 ]; then wait -n || true; running=$((running - 1)); fi
  done
  wait
}

# The summary without its timings, keys sorted, one line.
untimed() {
  jq -S -c 'walk(if type == "object" then
                   with_entries(select(.key != "wallSeconds" and .key != "profile" and (.key | test("(Ms|Us|Micros)$") | not)))
                 else . end)' "$1"
}

if [ "${1:-}" = "--play" ]; then
  [ $# -ge 2 ] || usage
  seeds=${3:-200}
  [[ "$seeds" =~ ^[1-9][0-9]*$ ]] || usage
  play "$2" "$seeds"
  exit 0
fi
[ $# -ge 2 ] || usage
before=$1 after=$2 seeds=${3:-200}
[[ "$seeds" =~ ^[1-9][0-9]*$ ]] || usage

differ=0
for ((s = 1; s <= seeds; s++)); do
  a="$before/$s.json" b="$after/$s.json"
  if [ ! -f "$a" ] || [ ! -f "$b" ]; then
    echo "seed $s: missing $([ -f "$a" ] || echo "$a ")$([ -f "$b" ] || echo "$b")"
    differ=$((differ + 1))
    continue
  fi
  if ! diff <(untimed "$a") <(untimed "$b") >/dev/null; then
    echo "seed $s differs:"
    diff <(untimed "$a" | jq .) <(untimed "$b" | jq .) | head -20 || true
    differ=$((differ + 1))
  fi
done
echo "== $((seeds - differ))/$seeds seeds give the same summary"
[ "$differ" -eq 0 ]
