#!/usr/bin/env bash
# Plays each of SEEDS seeds twice (a whole game by the bot, headless, dev build) and
# checks that a seed always ends in the same state hash and that the seeds spread out.
#
#   scripts/state-hash-check.sh [SEEDS] [-- extra game options]
#
# Exits non-zero when a seed gave two hashes or fewer than three quarters of the seeds
# gave hashes of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
[[ "$seeds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/state-hash-check.sh [SEEDS] [-- options]" >&2; exit 2; }
shift || true
[ "${1:-}" = "--" ] && shift
extra=("$@")

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset dev >/dev/null
cmake --build --preset dev -j 8 --target supermarket
out=build/dev/state-hash
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen

play() {
  build/dev/app/supermarket --headless --autoplay --seed "$1" "${extra[@]}" --summary "$out/$1.$2.json" \
    >"$out/$1.$2.out" 2>&1
}
running=0
for ((s = 1; s <= seeds; s++)); do
  for r in a b; do
    play "$s" "$r" &
    running=$((running + 1))
    if [ "$running" -ge 6 ]; then wait -n || true; running=$((running - 1)); fi
  done
done
wait

same=0
declare -A distinct
for ((s = 1; s <= seeds; s++)); do
  a=$(jq -r .stateHash "$out/$s.a.json" 2>/dev/null || echo missing)
  b=$(jq -r .stateHash "$out/$s.b.json" 2>/dev/null || echo missing)
  if [ "$a" = "$b" ] && [ "$a" != missing ]; then same=$((same + 1)); else echo "seed $s: $a then $b"; fi
  distinct[$a]=1
  echo "seed $s: $a score $(jq -r .score "$out/$s.a.json" 2>/dev/null)"
done
echo "== same hash twice: $same/$seeds seeds"
echo "== distinct hashes: ${#distinct[@]} of $seeds seeds"
[ "$same" -eq "$seeds" ] && [ $((4 * ${#distinct[@]})) -ge $((3 * seeds)) ]
