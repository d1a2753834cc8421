#!/usr/bin/env bash
# Reruns the probes of bad files, signals, full disks, tight memory and odd command lines
# against the dev build and prints one row per probe: the fault, its input, the exit code,
# the wall time and the first line that is not an information line (or what the summary
# says). Needs root only for the full-disk probes (a small tmpfs); they are skipped without.
#
#   scripts/fault-probes.sh
set -uo pipefail
cd "$(dirname "$0")/.."
game=$PWD/build/dev/app/supermarket
work=$(mktemp -d)
trap 'mountpoint -q "$work/full" && umount "$work/full"; rm -rf "$work"' EXIT
cd "$work"
export SDL_VIDEODRIVER=offscreen
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc

# probe FAULT INPUT COMMAND: runs COMMAND (bash) in a fresh folder, prints the row.
probe() {
  local fault=$1 input=$2 command=$3 dir
  dir=$(mktemp -d "$work/p.XXXX")
  local start end code line
  start=$(date +%s.%N)
  (cd "$dir" && timeout 300 bash -c "$command") >"$dir/out.txt" 2>&1
  code=$?
  end=$(date +%s.%N)
  line=$(grep -av '^\[I\]' "$dir/out.txt" | head -1 | cut -c1-150)
  [ -f "$dir/note.txt" ] && line="$line${line:+ | }$(tr '\n' ' ' < "$dir/note.txt")"
  printf '| %s | %s | %s | %.2f s | %s |\n' "$fault" "$input" "$code" "$(echo "$end - $start" | bc)" "${line:-(no warning or error)}"
}
# note: what a summary says, for rows where the output is not the point.
note='if [ -f s.json ]; then python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(\"summary: exit\", d[\"exit\"], \"score\", d[\"score\"], \"frames\", d[\"frames\"])" s.json > note.txt 2>&1 || echo "summary: not valid JSON" > note.txt; else echo "no summary file" > note.txt; fi'
export -f probe 2>/dev/null || true

# Damaged fonts: cut, random, offsets past the end, empty.
head -c 100 "$font" > f100.ttc
head -c 1048576 "$font" > f1m.ttc
head -c "$(stat -c%s "$font")" /dev/urandom > frandom.ttc
: > fempty.ttc
python3 - "$font" <<'PY'
import struct, sys
d = bytearray(open(sys.argv[1], 'rb').read())
face = struct.unpack('>I', d[20:24])[0]  # face 2 of the collection
for i in range(struct.unpack('>H', d[face + 4:face + 6])[0]):
    r = face + 12 + 16 * i
    d[r + 8:r + 12] = struct.pack('>I', len(d) + 4096 * i)
open('fpast.ttc', 'wb').write(d)
PY
# A catalogue whose every good is worth the largest reward it accepts.
python3 - "$OLDPWD/assets/goods/catalogue.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))
for r in rows['goods']: r['score'] = r['reward'] = 2147483647
json.dump(rows, open('rich.json', 'w'))
PY
# Assets whose icons are 20000x20000 (grey, so the file stays small).
cp -r "$OLDPWD/assets" big-assets
python3 - <<'PY'
import struct, zlib, glob
def chunk(kind, data): return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
side = 20000
z = zlib.compressobj(9)
body = b''.join(z.compress(b'\0' * (side + 1)) for _ in range(side)) + z.flush()
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 0, 0, 0, 0)) + chunk(b'IDAT', body) + chunk(b'IEND', b'')
for path in glob.glob('big-assets/goods/icons/*.png'): open(path, 'wb').write(png)
PY
W=$work
echo "| fault | input | exit | time | first line |"
echo "|---|---|---|---|---|"
for f in f100 f1m frandom fpast fempty; do
  probe F1 "font $f.ttc, --headless --autoplay --screenshots" \
    "SUPERMARKET_FONT=$W/$f.ttc '$game' --headless --autoplay --seed 1 --screenshots shots --summary s.json; $note; echo \" shots \$(ls shots | wc -l)\" >> note.txt"
done
for s in INT TERM; do
  probe F2 "kill -$s after 2 s, --headless --autoplay-restart 100 --screenshots" \
    "'$game' --headless --autoplay --autoplay-restart 100 --screenshots shots --summary s.json & p=\$!; sleep 2; t=\$(date +%s%N); kill -$s \$p; wait \$p; c=\$?; echo \"exited \$(( (\$(date +%s%N) - t) / 1000000 )) ms after the signal\" > t.txt; $note; cat t.txt >> note.txt; exit \$c"
done
probe F3 "every reward 2147483647, --autoplay" "'$game' --headless --autoplay --seed 1 --catalogue $W/rich.json --summary s.json; $note"
if [ "$(id -u)" = 0 ]; then
  mkdir -p full
  mount -t tmpfs -o size=1m tmpfs full
  probe F4 "--screenshots on a 1 MB disk" "'$game' --headless --autoplay --seed 1 --screenshots $W/full/shots; c=\$?; echo \"left: \$(ls $W/full/shots | wc -l) files, \$(find $W/full/shots -name '*.part-*' | wc -l) partial\" > note.txt; exit \$c"
  rm -rf full/*
  dd if=/dev/zero of=full/filler bs=4k 2>/dev/null
  probe F4 "--log on a full disk" "'$game' --headless --max-seconds 5 --log $W/full/game.log"
  umount full
else
  echo "| F4 | (full disk: needs root for a tmpfs) | skipped | | |"
fi
probe F4 "--screenshots, no display can open" "SDL_VIDEO_EGL_DRIVER=/nonexistent.so '$game' --headless --max-seconds 1 --screenshots shots"
probe F7 "kill -HUP after 2 s" "'$game' --headless --autoplay --autoplay-restart 100 --summary s.json & p=\$!; sleep 2; kill -HUP \$p; wait \$p; c=\$?; $note; exit \$c"
probe F7 "kill -QUIT after 2 s" "'$game' --headless --autoplay --autoplay-restart 100 --summary s.json & p=\$!; sleep 2; kill -QUIT \$p; wait \$p; c=\$?; $note; exit \$c"
probe F7 "2>&1 | head -1" "'$game' --headless --autoplay --autoplay-restart 100 --summary s.json 2>&1 | head -1 > /dev/null; c=\${PIPESTATUS[0]}; $note; exit \$c"
probe F7 "ulimit -f 1 (512 B), --summary" "(ulimit -f 1; '$game' --headless --autoplay --seed 1 --summary s.json 2>&1; echo \$? > code) | grep -v '^.I.' | head -3; c=\$(cat code); $note; exit \$c"
for fps in 1 2 9 10; do probe F8 "--fps $fps" "'$game' --headless --fps $fps --max-seconds 1"; done
probe F9 "start screen, 60 s of game time" "'$game' --headless --max-seconds 60 > log.txt 2>&1; c=\$?; echo \"\$(wc -l < log.txt) log lines\" > note.txt; exit \$c"
probe F10 "ulimit -v 38000" "ulimit -v 38000; '$game' --headless --autoplay --seed 1"
probe F10 "ulimit -v 35000" "ulimit -v 35000; '$game' --headless --autoplay --seed 1"
probe F11 "an option with ESC [31m and a newline" "'$game' \$'--\\e[31mred\\nline' 2> err.txt; c=\$?; echo \"error: \$(head -1 err.txt | cut -c1-60); raw ESC bytes: \$(tr -cd '\\033' < err.txt | wc -c)\" > note.txt; exit \$c"
probe F11 "a 100 kB unknown option" "'$game' --\$(yes x | head -c 200000 | tr -d '\\n') 2> err.txt; c=\$?; echo \"error line: \$(head -1 err.txt | wc -c) bytes\" > note.txt; exit \$c"
probe F12 "20000x20000 icons, --autoplay --screenshots" "SUPERMARKET_ASSETS=$W/big-assets '$game' --headless --autoplay --seed 1 --screenshots shots --summary s.json; $note"
cp "$W/rich.json" precious.json
probe also "--log pointed at a catalogue" "cp $W/rich.json c.json; '$game' --headless --max-seconds 1 --log c.json; c=\$?; cmp -s c.json $W/rich.json && echo 'the catalogue is unchanged' > note.txt; exit \$c"
mkdir -p elsewhere/bin elsewhere/assets && cp "$game" elsewhere/bin/
probe also "a copied binary, an unrelated assets folder above it" "'$W/elsewhere/bin/supermarket' --headless --max-seconds 1"
probe also "two instances, same --summary and --screenshots" "'$game' --headless --autoplay --seed 1 --summary s.json --screenshots shots & '$game' --headless --autoplay --seed 2 --summary s.json --screenshots shots; wait; $note; echo \" partial files: \$(find . -name '*.part-*' | wc -l)\" >> note.txt"
