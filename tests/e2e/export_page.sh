#!/bin/sh
# The exported page on A4 for crosswords of 5, 12 and 20 words: the PDF holds
# every clue line as searchable text, wrapped but never cut or lost, and its
# text (the numbers in the grid's squares aside) is at least 10 points high.
#
# usage: export_page.sh ZORESLOV_CLI
set -u

CLI=$1
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in pdftotext pdfinfo awk tr; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

WORK=$(mktemp -d /tmp/zoreslov-export.XXXXXX) || fail "no temporary folder"
trap 'rm -rf "$WORK"' EXIT

for words in 5 12 20; do
  crs="$WORK/w$words.crs"
  pdf="$WORK/w$words.pdf"
  "$CLI" generate --words "$words" --seed 11 --out "$crs" >/dev/null || fail "no crossword of $words words"
  "$CLI" export "$crs" --pdf "$pdf" --png "$WORK/w$words.png" || fail "export exited with $?"
  # The PNG sheet: A4 at 150 dpi, 1240 x 1754 pixels (width and height stand
  # big-endian at bytes 16-23 of a PNG).
  size=$(od -An -tu1 -j16 -N8 "$WORK/w$words.png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 " x " $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$size" = "1240 x 1754" ] || fail "$words words: the PNG sheet is $size"

  # The print list is what `show` prints after the grid and one empty line.
  "$CLI" show "$crs" | awk 'seen && NF { print } !NF { seen = 1 }' >"$WORK/lines" || fail "show failed"
  [ "$(wc -l <"$WORK/lines")" -eq $((words + 2)) ] || fail "show gave $(wc -l <"$WORK/lines") lines for $words words"

  # Wrapped lines and page breaks become single blanks on both sides.
  pdftotext -enc UTF-8 "$pdf" - | tr '\n\f' '  ' | tr -s ' ' >"$WORK/text" || fail "pdftotext failed"
  while IFS= read -r line; do
    wanted=$(printf '%s' "$line" | tr -s ' ')
    grep -qF -- "$wanted" "$WORK/text" || fail "$words words: the PDF lacks the line «$line»"
  done <"$WORK/lines"

  pdftotext -bbox "$pdf" "$WORK/bbox.html" || fail "pdftotext -bbox failed"
  # The clue text, not the numbers in the grid's squares.
  lowest=$(awk -F'"' '/<word / && !/>[0-9]+<\/word>/ {
      for (i = 1; i < NF; ++i) {
        if ($i ~ /yMin=$/) ymin = $(i + 1)
        if ($i ~ /yMax=$/) ymax = $(i + 1)
      }
      h = ymax - ymin
      if (low == "" || h < low) low = h
    }
    END { print (low == "" ? 0 : low) }' "$WORK/bbox.html")
  awk -v h="$lowest" 'BEGIN { exit !(h >= 10) }' || fail "$words words: text only $lowest pt high"
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
  size=$(pdfinfo "$pdf" | awk '/^Page size:/ { print $3 " x " $5 }')
  echo "$words words: $pages page(s) of $size pt, every clue line found, lowest text $lowest pt"
done
echo "PASSED"
