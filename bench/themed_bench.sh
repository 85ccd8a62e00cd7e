#!/usr/bin/env bash
# The themed placement beside the peer crossword-layout-generator (npm, MIT),
# on the same 50 lists of 20 and of 60 words. The peer is installed here, under
# bench/peer/, from its committed lock file; it is never part of the program.
#   bash bench/themed_bench.sh [BUILD_DIR [EFFORT]]
# EFFORT places only the 20-word lists, with that multiple of the program's
# search budget (1): what more or less search gives.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
command -v npm >/dev/null || bash scripts/install-packages.sh nodejs npm
cmake --build "$build" --target bench_themed >/dev/null
(cd bench/peer && npm ci --no-audit --no-fund --silent)
out="$(mktemp -d)"
"$build/bench/bench_themed" "$out" ${2:+"$2"}
node bench/peer/compare.js "$out"
rm -rf "$out"
