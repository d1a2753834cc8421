#!/usr/bin/env bash
# Fuzzes each harness of tests/fuzz for MINUTES minutes, side by side, in the fuzz build
# (clang's libFuzzer under ASan and UBSan), and reports executions, coverage and crashes.
#
#   scripts/fuzz.sh MINUTES [--merge]
#
# Each harness starts from its checked-in corpus and works on a copy under
# build/fuzz/run/<harness>/; crashing inputs land in its artifacts/ folder. --merge adds
# the inputs that reach new code to the checked-in corpus (tests/fuzz/corpus/<harness>),
# which ./test replays. Exits non-zero when any harness crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh MINUTES [--merge]" >&2
  exit 2
}
[ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -gt 0 ] || usage
minutes=$1
merge=0
[ $# -ge 2 ] && { [ "$2" = "--merge" ] && [ $# -eq 2 ] || usage; merge=1; }

./scripts/deps.sh
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
harnesses=(json_token_reader_fuzz catalogue_parser_fuzz input_record_fuzz font_check_fuzz)
# The token reader needs no large inputs; the catalogue parser starts from the whole
# shipped catalogue, so it keeps libFuzzer's default (the largest seed).
declare -A extra=([json_token_reader_fuzz]="-max_len=4096" [catalogue_parser_fuzz]="" [input_record_fuzz]="-max_len=8192" [font_check_fuzz]="-max_len=4096")

pids=()
for h in "${harnesses[@]}"; do
  run="build/fuzz/run/$h"
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/artifacts"
  cp tests/fuzz/corpus/"$h"/* "$run/corpus/"
  # shellcheck disable=SC2086
  build/fuzz/tests/fuzz/"$h" "$run/corpus" -dict="tests/fuzz/$h.dict" -max_total_time=$((minutes * 60)) \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$run/artifacts/" ${extra[$h]} \
    >"$run/fuzz.log" 2>&1 &
  pids+=($!)
  echo "fuzzing $h for $minutes min: log in $run/fuzz.log"
done
status=()
for pid in "${pids[@]}"; do
  if wait "$pid"; then status+=(0); else status+=($?); fi
done

failed=0
printf '\n%-24s %14s %9s %10s %10s %8s %8s\n' harness executions exec/s coverage features corpus crashes
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  run="build/fuzz/run/$h"
  log="$run/fuzz.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(find "$run/corpus" -type f | wc -l)
  crashes=$(find "$run/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-24s %14s %9s %10s %10s %8s %8s\n' "$h" "${execs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$crashes"
  if [ "$crashes" -gt 0 ] || [ "${status[$i]}" -ne 0 ]; then
    failed=1
    echo "  $h stopped with status ${status[$i]}; see $log and $run/artifacts/" >&2
  fi
done

if [ "$merge" -eq 1 ]; then
  for h in "${harnesses[@]}"; do
    before=$(find tests/fuzz/corpus/"$h" -type f | wc -l)
    build/fuzz/tests/fuzz/"$h" -merge=1 tests/fuzz/corpus/"$h" "build/fuzz/run/$h/corpus" \
      >"build/fuzz/run/$h/merge.log" 2>&1
    after=$(find tests/fuzz/corpus/"$h" -type f | wc -l)
    echo "merged into tests/fuzz/corpus/$h: $before -> $after inputs"
  done
fi
exit "$failed"
