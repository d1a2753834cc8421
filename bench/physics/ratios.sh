#!/usr/bin/env bash
# Runs the physics benchmark in N separate processes (default 5) and prints, for each
# size, the smallest and the median of the per-process ratios of our step over raw
# Bullet's. Measure a Release build, e.g.:
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release --target physics_bench
#   bench/physics/ratios.sh build/release/bench/physics/physics_bench 5
set -euo pipefail
bench=${1:-build/release/bench/physics/physics_bench}
runs=${2:-5}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for ((i = 0; i < runs; ++i)); do
  "$bench" --benchmark_filter=SideBySide 2>/dev/null | awk '/boxes: ratio/ {print $1, $4}' >>"$out"
done
for size in 500 2000 5000; do
  awk -v n="$size" '$1 == n {print $2}' "$out" | sort -n |
    awk -v n="$size" '{v[NR] = $1} END {if (NR) printf "%5d boxes: min %.3f, median %.3f over %d runs (%s)\n", n, v[1], v[int((NR + 1) / 2)], NR, join(v, NR)}
      function join(a, k,   s, i) {for (i = 1; i <= k; ++i) s = s (i > 1 ? " " : "") a[i]; return s}'
done
