#!/usr/bin/env bash
# How many times faster than real time a whole game runs headless, to the end panel: the
# bot plays seeds 1..SEEDS, each RUNS times, one process after another (one core each).
# For every seed the best of its runs counts (the least disturbed); printed are the
# smallest and the median of those over the seeds, and, from the engine's own profile,
# the median frame of the shopping and of the loading phase.
#   bench/game/realtime.sh [BINARY] [SEEDS] [RUNS]
# Measure a Release build, e.g.:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release --target supermarket
#   bench/game/realtime.sh build/release/app/supermarket 10 5
set -euo pipefail
bin=${1:-build/release/app/supermarket}
seeds=${2:-10}
runs=${3:-5}
cpu=${CPU:-}  # a core to pin every run to (taskset), if set
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen
pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")
for ((s = 1; s <= seeds; ++s)); do
  for ((r = 1; r <= runs; ++r)); do
    "${pin[@]}" "$bin" --headless --autoplay --seed "$s" --max-seconds 200 --summary "$out/s${s}_r$r.json" >/dev/null 2>&1
  done
done
python3 - "$out" "$seeds" "$runs" "$bin" <<'PY'
import json, statistics, sys
out, seeds, runs, binary = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
best, shop, load = [], [], []
for s in range(1, seeds + 1):
    games = [json.load(open(f"{out}/s{s}_r{r}.json")) for r in range(1, runs + 1)]
    ended = [g for g in games if g.get("exit") == "autoplay-finished"]
    if len(ended) != len(games):
        print(f"seed {s}: {len(games) - len(ended)} runs did not reach the end panel")
    g = max(games, key=lambda g: g["gameSeconds"] / g["wallSeconds"])
    best.append((g["gameSeconds"] / g["wallSeconds"], s, g["gameSeconds"], g["wallSeconds"]))
    states = g.get("profile", {}).get("byState", {})
    if "GamePlaying" in states: shop.append(states["GamePlaying"]["frame"]["p50"])
    if "GameTransport" in states: load.append(states["GameTransport"]["frame"]["p50"])
best.sort()
print(f"{binary}: whole game, best of {runs} runs per seed over {seeds} seeds")
for f, s, gs, ws in best:
    print(f"  seed {s:3d}: {gs:6.1f} game s in {ws:6.3f} s = {f:6.1f}x")
print(f"real-time factor: min {best[0][0]:.1f}x (seed {best[0][1]}), median {statistics.median([b[0] for b in best]):.1f}x")
if shop and load:
    ms, ml = statistics.median(shop), statistics.median(load)
    print(f"frame p50: shopping {ms:.1f} us, loading {ml:.1f} us ({ml / ms:.2f}x)")
PY
