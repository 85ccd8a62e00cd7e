#!/usr/bin/env bash
# Times whole zoreslov-cli processes, start-up and exit included: one
# twenty-word crossword (seeds 1, 2, ... in turn), and 100 twenty-word
# crosswords written by one --count 100 run. Prints the median, the fastest
# and the slowest run in milliseconds. Targets: under 30 ms and under 2 s.
#
# usage: bench/cli_generate_bench.sh [ZORESLOV_CLI] [RUNS]   (RUNS ≥ 20, default 31)
set -euo pipefail
cli="${1:-build/cli/zoreslov-cli}"
runs="${2:-31}"
[ "$runs" -ge 20 ] || { echo "at least 20 runs" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Microseconds of one run of the command given, its output thrown away.
# Bash's own clock: no process is started to read the time.
time_us() {
  local start end
  start=${EPOCHREALTIME/[.,]/}
  "$@" > /dev/null
  end=${EPOCHREALTIME/[.,]/}
  echo $((end - start))
}

report() {  # name, then one time in microseconds per line on stdin
  sort -n | awk -v name="$1" '{ t[NR] = $1 } END {
    printf "%-48s median %8.1f ms   min %8.1f ms   max %8.1f ms   (%d runs)\n",
      name, t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000, NR }'
}

"$cli" generate --words 20 --seed 1 > /dev/null  # warm the page cache
for ((i = 1; i <= runs; ++i)); do time_us "$cli" generate --words 20 --seed "$i"; done \
  | report "generate --words 20 --seed S"

for ((i = 1; i <= runs; ++i)); do
  rm -rf "$work/out"
  time_us "$cli" generate --words 20 --count 100 --out-dir "$work/out" --seed "$((i * 100))"
done | report "generate --words 20 --count 100 --out-dir DIR"
