#!/usr/bin/env bash
# Times whole zoreslov-cli processes, start-up and exit included: one
# twenty-word crossword printed (seeds 1, 2, ... in turn), the same written to
# a file with --out, a crossword file shown, and 100 twenty-word crosswords
# written by one --count 100 run. For each prints the median, the fastest and
# the slowest wall-clock time and the median processor time (user + system of
# the process alone), which a busy machine disturbs less. Targets on an idle
# machine: a single crossword under 20 ms, show under 10 ms, the hundred
# under 1 s.
#
# usage: bench/cli_generate_bench.sh [ZORESLOV_CLI] [RUNS]   (RUNS ≥ 21, default 31)
set -euo pipefail
cli="${1:-build/cli/zoreslov-cli}"
runs="${2:-31}"
[ "$runs" -ge 21 ] || { echo "at least 21 runs" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
"$cli" generate --words 20 --seed 1 --out "$work/shown.crs" > /dev/null  # warms the page cache

# Each process is started with posix_spawn and reaped with wait4, so its
# times are its own, without a shell's fork.
python3 - "$cli" "$runs" "$work" <<'PYTHON'
import os, shutil, statistics, sys, time

cli, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
null = os.open(os.devnull, os.O_WRONLY)

def run(argv):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(cli, [cli] + argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed")
    return wall, (usage.ru_utime + usage.ru_stime) * 1000

def report(name, make_argv, before=lambda i: None):
    walls, cpus = [], []
    for i in range(1, runs + 1):
        before(i)
        wall, cpu = run(make_argv(i))
        walls.append(wall)
        cpus.append(cpu)
    print(f"{name:46} median {statistics.median(walls):7.1f} ms  min {min(walls):7.1f} ms  "
          f"max {max(walls):7.1f} ms  cpu median {statistics.median(cpus):7.1f} ms  ({runs} runs)")

one = os.path.join(work, "one.crs")
out = os.path.join(work, "out")
report("generate --words 20 --seed S", lambda i: ["generate", "--words", "20", "--seed", str(i)])
report("generate --words 20 --seed S --out FILE.crs",
       lambda i: ["generate", "--words", "20", "--seed", str(i), "--out", one],
       lambda i: os.path.exists(one) and os.remove(one))
report("show FILE.crs", lambda i: ["show", os.path.join(work, "shown.crs")])
report("generate --words 20 --count 100 --out-dir DIR",
       lambda i: ["generate", "--words", "20", "--count", "100", "--out-dir", out, "--seed", str(i * 100)],
       lambda i: shutil.rmtree(out, ignore_errors=True))
PYTHON
