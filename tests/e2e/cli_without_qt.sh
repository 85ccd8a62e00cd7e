#!/usr/bin/env bash
# zoreslov-cli composes, writes and shows crossword files and reports its
# dictionary without Qt: the executable needs no Qt library, and a copy of it
# without its drawing module beside it still does all of that; only the
# drawing commands need the module, and say so in Russian when it is missing.
#
# usage: cli_without_qt.sh ZORESLOV_CLI
set -euo pipefail
export LC_ALL=C.UTF-8
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

needed="$(readelf -d "$cli" | grep NEEDED)" || fail "readelf lists no libraries"
if grep -qi 'qt' <<< "$needed"; then fail "the executable needs a Qt library: $needed"; fi

# A copy alone in its folder: no module beside it, none in ../lib/zoreslov.
mkdir -p "$work/bin"
cp "$cli" "$work/bin/zoreslov-cli"
alone="$work/bin/zoreslov-cli"
"$alone" dictionary > "$work/dictionary.txt" || fail "dictionary exited with $?"
"$alone" generate --words 7 --seed 11 --out "$work/a.crs" > "$work/generated.txt" || fail "generate --out exited with $?"
"$cli" generate --words 7 --seed 11 --out "$work/b.crs" > /dev/null
cmp "$work/a.crs" "$work/b.crs" || fail "the copy without the module wrote another file"
"$alone" show "$work/a.crs" > "$work/shown.txt" || fail "show exited with $?"
diff "$work/generated.txt" "$work/shown.txt" || fail "show prints another crossword than generate did"
"$alone" generate --words 5 --count 3 --out-dir "$work/batch" --seed 2 > /dev/null || fail "--count exited with $?"
test "$(ls "$work/batch" | wc -l)" -eq 3 || fail "the batch wrote $(ls "$work/batch")"

status=0
"$alone" export "$work/a.crs" --pdf "$work/a.pdf" 2> "$work/err.txt" || status=$?
test "$status" -eq 1 || fail "export without the module exited with $status"
grep -q 'не загружается модуль рисования' "$work/err.txt" || fail "export does not say why: $(cat "$work/err.txt")"
echo "ok"
