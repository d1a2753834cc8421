#!/usr/bin/env bash
# Instructions spent in our physics layer (engine/physics) against those spent in the
# Bullet code it drives, over one whole game under callgrind (the bot plays SEED to the end
# panel). Counted are the functions' own instructions: a file of engine/physics is ours, a
# Bullet header or a Bullet library is Bullet's. A build with debug information (dev) tells
# files apart; without it our functions are known by their names.
#   bench/physics/callgrind-ratio.sh [BINARY] [SEED]
set -euo pipefail
bin=${1:-build/dev/app/supermarket}
seed=${2:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
keep=${CG_OUT:-}  # a path to keep the callgrind output at
SDL_VIDEODRIVER=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" \
  "$bin" --headless --autoplay --seed "$seed" --max-seconds 200 --summary "$out/s.json" >/dev/null 2>"$out/vg.log"
[ -n "$keep" ] && cp "$out/cg.out" "$keep"
callgrind_annotate --threshold=100 --inclusive=no --auto=no "$out/cg.out" >"$out/flat.txt"
python3 - "$out/flat.txt" <<'PY'
import re, sys
ours = bullet = total = 0
# Our physics layer by name, for builds without file names.
OURS = re.compile(r"^engine::(\(anonymous namespace\)::)?(PhysicsWorld|RigidBody|\w*Collider|HingeJoint|ContactTracker|"
                  r"QuietBroadphase|ShapeCache|OwnPartsDispatcher|WheelRaycaster|TouchResult|TriggerCandidates|"
                  r"SleepingVehicle|bt::|detail::(LayerFilter|RelativePose|MarkChanged|PlacementStamp))")
top_ours = []
for line in open(sys.argv[1]):
    m = re.match(r"\s*([\d,]+)\s+\([^)]*\)\s+(.*?):(.*?)(?:\s+\[(.*)\])?\s*$", line)
    if not m: continue
    ir = int(m.group(1).replace(",", ""))
    where, fn, obj = m.group(2), m.group(3), m.group(4) or ""
    if "engine/physics/" in where or (where == "???" and OURS.match(fn)):
        ours += ir; top_ours.append((ir, fn))
    elif "bullet" in where.lower() or "libBullet" in obj or "libLinearMath" in obj:
        bullet += ir
print(f"our physics layer: {ours / 1e6:9.1f} M instructions")
print(f"Bullet:            {bullet / 1e6:9.1f} M instructions")
if bullet: print(f"ratio (ours + Bullet) / Bullet: {(ours + bullet) / bullet:.3f}")
for ir, fn in sorted(top_ours, reverse=True)[:8]:
    print(f"  {ir / 1e6:8.1f} M  {fn[:110]}")
PY
