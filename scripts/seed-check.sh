#!/usr/bin/env bash
# Plays seeds FIRST..LAST headless by the bot (even seeds with --autoplay-miss), in up to
# six processes, and checks each game's summary: items = truth, score = reward = the end
# panel's score, on odd seeds truck.items >= 0.95 x truck.released, lostOnDrive = 0,
# drove >= 5, and no computer shopper stuck over 3 s. Prints the failures and the totals.
#   scripts/seed-check.sh [FIRST] [LAST] [BINARY]
set -euo pipefail
first=${1:-1}
last=${2:-200}
bin=${3:-build/dev/app/supermarket}
jobs=${JOBS:-6}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c '
  s={}; extra=""; [ $((s % 2)) -eq 0 ] && extra="--autoplay-miss"
  "$0" --headless --autoplay --seed "$s" --max-seconds 200 $extra --summary "$1/s$s.json" >/dev/null 2>&1 || echo "seed $s: exit $?" >"$1/s$s.err"
' "$bin" "$out"
python3 - "$out" "$first" "$last" <<'PY'
import glob, json, os, sys
out, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
fails, ratios, drove, stuck = [], [], [], []
for s in range(first, last + 1):
    path = os.path.join(out, f"s{s}.json")
    if not os.path.exists(path):
        fails.append(f"seed {s}: no summary"); continue
    d = json.load(open(path)); t = d["truck"] or {}
    problems = []
    if t.get("items") != t.get("truth"): problems.append(f"items {t.get('items')} != truth {t.get('truth')}")
    if not (d.get("score") == t.get("score") == t.get("reward")):
        problems.append(f"score {d.get('score')} / truck {t.get('score')} / reward {t.get('reward')}")
    released = t.get("released", 0)
    if s % 2 == 1:
        r = t.get("items", 0) / released if released else 1.0
        ratios.append((r, s))
        if r < 0.95: problems.append(f"items/released {r:.3f}")
    if t.get("lostOnDrive", 1) != 0: problems.append(f"lostOnDrive {t.get('lostOnDrive')}")
    drove.append((t.get("drove", 0), s))
    if t.get("drove", 0) < 5: problems.append(f"drove {t.get('drove')}")
    longest = max([a.get("stuckSeconds", 0) for a in (d.get("ai") or [])] or [0])
    stuck.append((longest, s))
    if longest > 3: problems.append(f"shopper stuck {longest:.2f} s")
    if problems: fails.append(f"seed {s}: " + "; ".join(problems))
n = last - first + 1
print("\n".join(fails))
print(f"{n - len(fails)}/{n} games pass")
if ratios: print(f"odd seeds items/released: min {min(ratios)[0]:.3f} (seed {min(ratios)[1]})")
if drove: print(f"drove: min {min(drove)[0]:.2f} (seed {min(drove)[1]})")
if stuck: print(f"longest shopper stuck: {max(stuck)[0]:.2f} s (seed {max(stuck)[1]})")
PY
