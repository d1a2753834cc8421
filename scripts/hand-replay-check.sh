#!/usr/bin/env bash
# Plays a game by hand in a window under Xvfb (xdotool moves the pointer: a tap on the
# start button, then circles on the joystick), recording its input with --record, and
# replays the record headless: both summaries' stateHash must be the same.
#
#   scripts/hand-replay-check.sh [SECONDS]     (wall seconds of play, default 25)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
game=$PWD/build/dev/app/supermarket
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cat >"$out/hand.sh" <<SCRIPT
set -e
"$game" --seed 5 --record "$out/hand.txt" --summary "$out/hand.json" >"$out/window.log" 2>&1 &
pid=\$!
for i in \$(seq 50); do xdotool search --name Supermarket >/dev/null 2>&1 && break; sleep 0.2; done
sleep 2
xdotool mousemove 640 480 click 1            # the start button
sleep 2
xdotool mousemove 180 556 mousedown 1        # the joystick
end=\$((SECONDS + $seconds))
step=0
while [ \$SECONDS -lt \$end ]; do
  x=\$(awk -v s=\$step 'BEGIN { printf "%d", 180 + 60 * cos(s / 8) }')
  y=\$(awk -v s=\$step 'BEGIN { printf "%d", 556 - 60 * sin(s / 8) }')
  xdotool mousemove \$x \$y
  step=\$((step + 1))
  sleep 0.05
done
xdotool mouseup 1
sleep 1
kill -TERM \$pid
wait \$pid || true
SCRIPT
xvfb-run -a -s "-screen 0 1280x720x24" bash "$out/hand.sh"
"$game" --headless --replay "$out/hand.txt" --summary "$out/replay.json" >"$out/replay.log" 2>&1
python3 - "$out/hand.json" "$out/replay.json" "$out/hand.txt" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
events = sum(1 for line in open(sys.argv[3]) if line.split(" ")[0] in
             ("touch-down", "touch-move", "touch-up", "mouse-down", "mouse-up", "mouse-move", "key-down", "key-up"))
print(f"window: exit {a['exit']}, {a['frames']} frames, score {a['score']}, stateHash {a['stateHash']}")
print(f"replay: exit {b['exit']}, {b['frames']} frames, score {b['score']}, stateHash {b['stateHash']}")
print(f"recorded input events: {events}; states: {[s['state'] for s in a['states']]}; "
      f"player's cart: {a['cart'].get('player', a['cart']) if isinstance(a['cart'], dict) else a['cart']}")
same = a["stateHash"] == b["stateHash"] and a["frames"] == b["frames"]
print("same game" if same else "DIFFERENT")
sys.exit(0 if same else 1)
PY
