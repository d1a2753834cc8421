#!/usr/bin/env bash
# Plays N seeded whole games in the sanitizer build and reports what went wrong.
#
#   scripts/soak.sh N [--procs P] [--seed S]
#
# The games are shared out over P processes side by side (default: up to 6). Each process
# plays its share in a row through the bot, restarting from the end panel, and before
# every fourth game begins one it leaves by the pause panel's restart button. Every other
# process has the bot drop some goods beside the truck. Process i runs with seed S+i.
# Beside them one process of the normal build plays all N games in a row with seed S, for
# the memory: a sanitizer build's resident size also holds its allocator's quarantine and
# bookkeeping, which grow by design however little the game holds.
# Reported: sanitizer reports, games that did not reach the score, games whose truck
# recorded other goods than lie in its cargo volume, each sanitizer process's resident
# memory and heap in use (the sanitizer allocator's count of live bytes) after its 5th game
# and after its last, and the resident memory of the normal build's process after its 5th
# game and after game N. Exits non-zero when any of these is wrong: a report, a game short
# of the score, a truck mismatch, heap in use or the normal build's resident memory grown
# by more than 5 %.
# Logs and summaries stay in build/asan/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/soak.sh N [--procs P] [--seed S]" >&2
  exit 2
}
[ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -gt 0 ] || usage
games=$1
shift
procs=6
seed=1000
while [ $# -gt 0 ]; do
  case "$1" in
    --procs) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; procs=$2; shift 2 ;;
    --seed) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; seed=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ "$procs" -le "$games" ] || procs=$games

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j 8 --target supermarket
cmake --preset dev >/dev/null
cmake --build --preset dev -j 8 --target supermarket
binary=build/asan/app/supermarket
plain=build/dev/app/supermarket
out=build/asan/soak
rm -rf "$out"
mkdir -p "$out"

export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1"
start=$(date +%s)
pids=()
for ((i = 0; i < procs; i++)); do
  share=$((games / procs + (i < games % procs ? 1 : 0)))
  miss=()
  [ $((i % 2)) -eq 1 ] && miss=(--autoplay-miss)
  "$binary" --headless --autoplay --autoplay-restart "$share" --autoplay-pause-restart 4 "${miss[@]}" \
    --seed $((seed + i)) --summary "$out/run$i.json" --log "$out/run$i.log" >"$out/run$i.out" 2>&1 &
  pids+=($!)
  echo "$share" >"$out/run$i.games"
done
"$plain" --headless --autoplay --autoplay-restart "$games" --autoplay-pause-restart 4 --seed "$seed" \
  --summary "$out/plain.json" --log "$out/plain.log" >"$out/plain.out" 2>&1 &
plainPid=$!
failed=0
wait "$plainPid" || { echo "the normal build's process exited with $?"; failed=1; }
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "process $i (seed $((seed + i))) exited with $?"; failed=1; }
done
echo "== $games games in $procs processes, $(($(date +%s) - start)) s"

reports=$(cat "$out"/run*.out | grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' || true)
scored=0
mismatched=0
abandoned=0
for ((i = 0; i < procs; i++)); do
  s="$out/run$i.json"
  share=$(cat "$out/run$i.games")
  if [ ! -s "$s" ]; then
    echo "process $i: no summary"
    failed=1
    continue
  fi
  n=$(jq '[.trucks[] | select(.score != null)] | length' "$s")
  m=$(jq '[.trucks[] | select(.loadingEnded and (.items != .truth or (.sameGoods | not)))] | length' "$s")
  a=$(grep -c 'autoplay: paused to restart' "$out/run$i.log" || true)
  rss5=$(grep -oE 'game 5 ended, resident memory [0-9]+' "$out/run$i.log" | grep -oE '[0-9]+$' || true)
  rssLast=$(grep -oE "game $share ended, resident memory [0-9]+" "$out/run$i.log" | grep -oE '[0-9]+$' || true)
  heap5=$(grep -oE 'game 5 ended, .* heap in use [0-9]+' "$out/run$i.log" | grep -oE '[0-9]+$' || true)
  heapLast=$(grep -oE "game $share ended, .* heap in use [0-9]+" "$out/run$i.log" | grep -oE '[0-9]+$' || true)
  ratio=n/a
  [ -n "$rss5" ] && [ -n "$rssLast" ] && ratio=$(awk -v a="$rss5" -v b="$rssLast" 'BEGIN { printf "%.3f", b / a }')
  heapRatio=n/a
  [ -n "$heap5" ] && [ -n "$heapLast" ] && heapRatio=$(awk -v a="$heap5" -v b="$heapLast" 'BEGIN { printf "%.3f", b / a }')
  echo "process $i (seed $((seed + i))): $n/$share to the score, $m truck mismatches, $a left by the pause panel," \
    "exit $(jq -r .exit "$s"), RSS after game 5 ${rss5:-n/a} kB, after game $share ${rssLast:-n/a} kB (x$ratio)," \
    "heap in use ${heap5:-n/a} kB, ${heapLast:-n/a} kB (x$heapRatio)"
  jq -r '.trucks[] | select(.loadingEnded and (.items != .truth or (.sameGoods | not))) | "  mismatch: items \(.items), truth \(.truth): \(.mismatch)"' "$s"
  scored=$((scored + n))
  mismatched=$((mismatched + m))
  abandoned=$((abandoned + a))
  [ "$n" -eq "$share" ] || failed=1
  if [ "$heapRatio" != n/a ] && awk -v r="$heapRatio" 'BEGIN { exit !(r > 1.05) }'; then failed=1; fi
done
plain5=$(grep -oE 'game 5 ended, resident memory [0-9]+' "$out/plain.log" | grep -oE '[0-9]+$' || true)
plainLast=$(grep -oE "game $games ended, resident memory [0-9]+" "$out/plain.log" | grep -oE '[0-9]+$' || true)
plainRatio=n/a
[ -n "$plain5" ] && [ -n "$plainLast" ] && plainRatio=$(awk -v a="$plain5" -v b="$plainLast" 'BEGIN { printf "%.3f", b / a }')
plainScored=$(jq '[.trucks[] | select(.score != null)] | length' "$out/plain.json" 2>/dev/null || echo 0)
plainMismatched=$(jq '[.trucks[] | select(.loadingEnded and (.items != .truth or (.sameGoods | not)))] | length' "$out/plain.json" 2>/dev/null || echo 0)
echo "normal build, one process (seed $seed): $plainScored/$games to the score, $plainMismatched truck mismatches," \
  "RSS after game 5 ${plain5:-n/a} kB, after game $games ${plainLast:-n/a} kB (x$plainRatio)"
if [ "$plainRatio" = n/a ] || awk -v r="$plainRatio" 'BEGIN { exit !(r > 1.05) }'; then
  [ "$games" -ge 5 ] && failed=1
fi
[ "$plainMismatched" -eq 0 ] && [ "$plainScored" -eq "$games" ] || failed=1
echo "== sanitizer reports: $reports"
echo "== to the score: $scored/$games"
echo "== games whose truck.items != truck.truth: $mismatched"
echo "== games left by the pause panel's restart button: $abandoned"
[ "$reports" -eq 0 ] && [ "$mismatched" -eq 0 ] || failed=1
exit $failed
