#!/usr/bin/env bash
# How many words a list needs for the ordinary fill (the word source dialog's
# «Обычный кроссворд», generate --dictionary without --themed): builds and
# runs bench_fill_enough, which fills lists of N words of 3 to 9 letters
# drawn from the built-in dictionary with 5 seeds each under a time limit.
#   bash bench/fill_enough.sh [BUILD_DIR] [LIMIT_SECONDS] [WORDS] [SIZE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
limit="${2:-20}"
words="${3:-20}"
shift $(($# < 3 ? $# : 3))
cmake --build "$build" --target bench_fill_enough >/dev/null
"$build/bench/bench_fill_enough" --limit "$limit" --words "$words" "$@"
