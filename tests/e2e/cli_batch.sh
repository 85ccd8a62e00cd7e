#!/usr/bin/env bash
# zoreslov-cli as a batch tool: help and version, K crossword files in one
# run that read back, the same seed giving the same files (and file K the
# crossword its own seed gives alone), existing files refused without
# --force, PDF pages beside the files with nothing on stderr, and messages in
# Russian.
#
# usage: cli_batch.sh ZORESLOV_CLI VERSION
set -euo pipefail
export LC_ALL=C.UTF-8
cli="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Help and version.
test "$("$cli" --version)" = "zoreslov-cli $version" || fail "--version does not print $version"
# grep -q stops reading at its first match: the help goes to a file first,
# so that a long help never ends on a closed pipe.
"$cli" --help > "$work/help.txt" && grep -q '^Команды:' "$work/help.txt" || fail "--help lists no commands"
for command in dictionary generate show export; do
  "$cli" "$command" --help > "$work/help.txt" 2> "$work/err.txt" || fail "$command --help exited with $?"
  grep -q '^Использование: zoreslov-cli '"$command" "$work/help.txt" || fail "$command --help shows no usage"
  test ! -s "$work/err.txt" || fail "$command --help wrote to stderr"
done
"$cli" generate --help > "$work/help.txt" && grep -q -- '--out-dir ПАПКА' "$work/help.txt" ||
  fail "generate --help does not list --out-dir"

# Bad arguments: exit 2 and a Russian message.
for arguments in "generate --words 3" "generate --words 6 --count 2" "generate --words 6 --count 0 --out-dir $work/x" \
  "generate --words 6 --pdf" "generate --words 6 --out $work/a.crs --out-dir $work/x" \
  "generate --words 6 --out $work/a.pdf --pdf" "frobnicate"; do
  status=0
  # shellcheck disable=SC2086
  "$cli" $arguments > /dev/null 2> "$work/err.txt" || status=$?
  test "$status" -eq 2 || fail "'$arguments' exited with $status, not 2"
  grep -qP '\p{Cyrillic}' "$work/err.txt" || fail "'$arguments': no Russian message: $(cat "$work/err.txt")"
done
test ! -e "$work/x" || fail "a refused batch created its folder"

# K files in one run, each a valid crossword file that reads back.
"$cli" generate --words 6 --count 5 --out-dir "$work/a" --seed 40 > "$work/a.txt"
test "$(ls "$work/a")" = "$(printf '000%d.crs\n' 1 2 3 4 5)" || fail "batch wrote: $(ls "$work/a")"
test "$(wc -l < "$work/a.txt")" -eq 5 || fail "batch printed $(wc -l < "$work/a.txt") paths"
for f in "$work"/a/*.crs; do
  test "$(wc -l < "$f")" -eq 8604 || fail "$f has $(wc -l < "$f") lines"
  "$cli" show "$f" > "$work/shown.txt" || fail "$f does not read back"
  test "$(grep -c '^[0-9]' "$work/shown.txt")" -eq 6 || fail "$f does not hold 6 clues"
done
cmp -s "$work/a/0001.crs" "$work/a/0002.crs" && fail "two crosswords of a batch are the same"

# The same seed gives the same files; crossword K is the one seed S+K-1 gives.
"$cli" generate --words 6 --count 5 --out-dir "$work/b" --seed 40 > /dev/null
for n in 1 2 3 4 5; do cmp "$work/a/000$n.crs" "$work/b/000$n.crs" || fail "seed 40 gave another crossword $n"; done
"$cli" generate --words 6 --seed 42 --out "$work/single.crs" > /dev/null
cmp "$work/a/0003.crs" "$work/single.crs" || fail "crossword 3 of seed 40 differs from seed 42 alone"

# An existing file is refused without --force, before anything is written.
mkdir "$work/c"
echo keep > "$work/c/0002.crs"
status=0
"$cli" generate --words 5 --count 3 --out-dir "$work/c" --seed 1 > /dev/null 2> "$work/err.txt" || status=$?
test "$status" -eq 1 || fail "an existing file did not stop the batch (exit $status)"
grep -q '0002.crs.*--force' "$work/err.txt" || fail "the refusal does not name the file: $(cat "$work/err.txt")"
test "$(cat "$work/c/0002.crs")" = keep || fail "the existing file was overwritten"
test ! -e "$work/c/0001.crs" || fail "the refused batch wrote 0001.crs"
"$cli" generate --words 5 --count 3 --out-dir "$work/c" --seed 1 --force > /dev/null || fail "--force did not overwrite"
test "$(wc -l < "$work/c/0002.crs")" -eq 8604 || fail "--force left the old file"
status=0
"$cli" generate --words 6 --seed 42 --out "$work/single.crs" > /dev/null 2>&1 || status=$?
test "$status" -eq 1 || fail "--out overwrote an existing file"

# PDF pages beside the files, with no warning of any library on stderr.
env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
  "$cli" generate --words 5 --count 2 --out-dir "$work/d" --seed 7 --pdf > "$work/d.txt" 2> "$work/err.txt" \
  || fail "generate --pdf exited with $?: $(cat "$work/err.txt")"
test ! -s "$work/err.txt" || fail "generate --pdf wrote to stderr: $(cat "$work/err.txt")"
for n in 1 2; do
  test "$(pdfinfo "$work/d/000$n.pdf" | awk '/^Pages:/ {print $2}')" = 1 || fail "000$n.pdf is not a one-page PDF"
done
grep -qx "$work/d/0002.pdf" "$work/d.txt" || fail "the PDF paths are not printed"
echo "ok"
