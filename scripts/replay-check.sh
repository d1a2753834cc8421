#!/usr/bin/env bash
# Records the bot's game for each seed with --record, replays each record without the bot
# and compares the two summaries' stateHash, six games at a time.
#
#   scripts/replay-check.sh [SEEDS]     (default 20: seeds 1..20)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
game=$PWD/build/dev/app/supermarket
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen

one() {
  local seed=$1 dir=$out/$1
  mkdir -p "$dir"
  "$game" --headless --autoplay --seed "$seed" --record "$dir/r.txt" --summary "$dir/a.json" >"$dir/a.log" 2>&1 &&
    "$game" --headless --replay "$dir/r.txt" --summary "$dir/b.json" >"$dir/b.log" 2>&1 || echo "seed $seed: a run failed" >&2
}
for seed in $(seq "$seeds"); do
  one "$seed" &
  while [ "$(jobs -rp | wc -l)" -ge 6 ]; do sleep 0.2; done
done
wait
python3 - "$out" "$seeds" <<'PY'
import json, os, sys
out, seeds = sys.argv[1], int(sys.argv[2])
same = 0
for seed in range(1, seeds + 1):
    try:
        a, b = (json.load(open(os.path.join(out, str(seed), f))) for f in ("a.json", "b.json"))
    except (OSError, ValueError) as e:
        print(f"seed {seed:3}: no summary ({e})")
        continue
    ok = a["stateHash"] == b["stateHash"] and a["frames"] == b["frames"]
    same += ok
    print(f"seed {seed:3}: played {a['stateHash']} ({a['frames']} frames, score {a['score']}), "
          f"replayed {b['stateHash']} ({b['frames']} frames, {b['exit']}){'' if ok else '  DIFFERENT'}")
print(f"{same}/{seeds} replays gave the recorded game's stateHash")
sys.exit(0 if same == seeds else 1)
PY
