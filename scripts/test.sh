#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: first the window-free
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the whole
# suite (windows on the offscreen platform; the Debian package, its metadata
# and manual pages are e2e tests there). Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The dictionary builder's tests call its morphological analyser (npm).
bash tools/install-analyser.sh
# The web page's test drives Debian's chromium through puppeteer-core (npm).
bash tests/e2e/web/install.sh
# The ipuz files' test reads them with a crossword parser from npm.
bash tests/e2e/ipuz/install.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/zoreslov-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs="$(nproc)"

echo "=== Sanitizer build (window-free tests) ==="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORESLOV_SANITIZE=ON -DZORESLOV_BUILD_UI=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs"

if command -v clang++ >/dev/null 2>&1; then
  echo "=== Fuzzing the crossword file reader (40 s), the word list reader (20 s) and the ipuz reader (20 s) ==="
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORESLOV_FUZZ=ON -DZORESLOV_BUILD_UI=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs" --target crossword_file_fuzz word_list_fuzz ipuz_fuzz
  fuzz_corpus="$(mktemp -d)"
  build-fuzz/tests/fuzz/crossword_file_fuzz -max_len=8192 -max_total_time=40 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$fuzz_corpus" tests/fuzz/corpus
  rm -rf "$fuzz_corpus"
  fuzz_corpus="$(mktemp -d)"
  build-fuzz/tests/fuzz/word_list_fuzz -max_len=4096 -max_total_time=20 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$fuzz_corpus" tests/fuzz/word_list_corpus
  rm -rf "$fuzz_corpus"
  fuzz_corpus="$(mktemp -d)"
  build-fuzz/tests/fuzz/ipuz_fuzz -max_len=8192 -max_total_time=20 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$fuzz_corpus" tests/fuzz/ipuz_corpus
  rm -rf "$fuzz_corpus"
fi

echo "=== Full build ==="
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"
