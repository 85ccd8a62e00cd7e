#!/usr/bin/env bash
# How many words a list needs for the fill (generate --dictionary without
# --themed): lists of N distinct words drawn at random from the built-in
# dictionary (3 to 12 letters, as a person's list would hold), 5 seeds each,
# 20 words asked; prints how many runs finished within the time limit and the
# median time of those that did.
#   bash bench/fill_enough.sh [BUILD_DIR] [LIMIT_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
limit="${2:-20}"
cmake --build "$build" --target zoreslov-cli >/dev/null
cli="$build/cli/zoreslov-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for n in 100 200 300 500 1000 2000; do
  python3 - "$n" "$work/list$n.txt" <<'PY'
import random, sys
n, out = int(sys.argv[1]), sys.argv[2]
lines = open("resources/dictionary.txt", "rb").read().split(b"\r")
seen, picked = set(), []
rng = random.Random(20261217 + n)
while len(picked) < n:
    line = rng.choice(lines)
    word, _, clue = line.partition(b" - ")
    if not clue or not 3 <= len(word) <= 12 or word in seen or any(b < 0xC0 for b in word):
        continue
    seen.add(word)
    picked.append(line)
open(out, "wb").write(b"\r\n".join(picked) + b"\r\n")
PY
  done_runs=0
  times=()
  for seed in 1 2 3 4 5; do
    start=$(date +%s.%N)
    if timeout "$limit" "$cli" generate --words 20 --seed "$seed" --dictionary "$work/list$n.txt" >/dev/null 2>&1; then
      done_runs=$((done_runs + 1))
      times+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.2f", b - a}')")
    fi
  done
  median="-"
  if [ "${#times[@]}" -gt 0 ]; then
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  fi
  echo "$n words: $done_runs/5 runs of 20 words finished within ${limit} s; median ${median} s"
done
