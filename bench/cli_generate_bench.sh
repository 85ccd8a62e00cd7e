#!/usr/bin/env bash
# Times whole zoreslov-cli processes, start-up and exit included: one
# twenty-word crossword printed (seeds 1, 2, ... in turn), the same written to
# a file with --out, a crossword file shown, and 100 twenty-word crosswords
# written by one --count 100 run. For each prints the median, the fastest and
# the slowest wall-clock time and the median processor time (user + system),
# which a busy machine disturbs less. Targets on an idle machine: a single
# crossword under 20 ms, show under 10 ms, the hundred under 1 s.
#
# usage: bench/cli_generate_bench.sh [ZORESLOV_CLI] [RUNS]   (RUNS ≥ 21, default 31)
set -euo pipefail
cli="${1:-build/cli/zoreslov-cli}"
runs="${2:-31}"
[ "$runs" -ge 21 ] || { echo "at least 21 runs" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run of the command given, its output thrown away: wall-clock, user and
# system seconds, as bash's own timer gives them (no process is started to
# read the clock).
TIMEFORMAT='%3R %3U %3S'
timed() {
  { time "$@" > /dev/null; } 2>&1
}

report() {  # name, then "wall user system" in seconds per line on stdin
  local data wall cpu
  data="$(cat)"
  wall="$(awk '{ printf "%.1f\n", $1 * 1000 }' <<< "$data" | sort -n)"
  cpu="$(awk '{ printf "%.1f\n", ($2 + $3) * 1000 }' <<< "$data" | sort -n)"
  paste <(echo "$wall") <(echo "$cpu") | awk -v name="$1" '{ wall[NR] = $1; cpu[NR] = $2 } END {
    m = int((NR + 1) / 2)
    printf "%-46s median %7.1f ms  min %7.1f ms  max %7.1f ms  cpu median %7.1f ms  (%d runs)\n",
      name, wall[m], wall[1], wall[NR], cpu[m], NR }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
"$cli" generate --words 20 --seed 1 --out "$work/shown.crs" > /dev/null  # warms the page cache
for ((i = 1; i <= runs; ++i)); do timed "$cli" generate --words 20 --seed "$i"; done \
  | report "generate --words 20 --seed S"

for ((i = 1; i <= runs; ++i)); do
  rm -f "$work/one.crs"
  timed "$cli" generate --words 20 --seed "$i" --out "$work/one.crs"
done | report "generate --words 20 --seed S --out FILE.crs"

for ((i = 1; i <= runs; ++i)); do timed "$cli" show "$work/shown.crs"; done | report "show FILE.crs"

for ((i = 1; i <= runs; ++i)); do
  rm -rf "$work/out"
  timed "$cli" generate --words 20 --count 100 --out-dir "$work/out" --seed "$((i * 100))"
done | report "generate --words 20 --count 100 --out-dir DIR"
