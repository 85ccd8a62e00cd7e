#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: first the window-free
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the whole
# suite (windows on the offscreen platform). Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/zoreslov-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs="$(nproc)"

echo "=== Sanitizer build (window-free tests) ==="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORESLOV_SANITIZE=ON -DZORESLOV_BUILD_UI=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs"

echo "=== Full build ==="
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"
