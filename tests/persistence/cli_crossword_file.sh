#!/usr/bin/env bash
# zoreslov-cli generate --out writes a crossword file that show prints exactly
# as generate did; a file outside the data model's limits is refused with the
# offending line on stderr and exit code 1, a file of another kind as not a
# crossword file; a file that cannot be written is reported in Russian.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cli" generate --words 7 --seed 1234 --out "$work/a.crs" > "$work/generated.txt"
test "$(wc -l < "$work/a.crs")" -eq 8604
"$cli" show "$work/a.crs" > "$work/shown.txt"
diff "$work/generated.txt" "$work/shown.txt"
grep -q 'По горизонтали:' "$work/shown.txt"

printf '100\r\n100\r\n20\r\n1\r\n' > "$work/bad.crs"
status=0
"$cli" show "$work/bad.crs" > "$work/out.txt" 2> "$work/err.txt" || status=$?
test "$status" -eq 1
test ! -s "$work/out.txt"
grep -q 'строка 66:' "$work/err.txt"

printf 'КОТ - Домашний мурлыка\nКИТ - Морской великан\n' > "$work/words.txt"
status=0
"$cli" show "$work/words.txt" > "$work/out.txt" 2> "$work/err.txt" || status=$?
test "$status" -eq 1
test ! -s "$work/out.txt"
grep -q "«$work/words.txt» — это не файл кроссворда." "$work/err.txt"
! grep -q 'строка' "$work/err.txt"

status=0
"$cli" generate --words 5 --seed 1 --out "$work/no/such/folder/a.crs" > /dev/null 2> "$work/err.txt" || status=$?
test "$status" -eq 1
grep -q "нет папки «$work/no/such/folder»" "$work/err.txt"

status=0
"$cli" show "$work/missing.crs" 2> /dev/null || status=$?
test "$status" -eq 1
echo "ok"
