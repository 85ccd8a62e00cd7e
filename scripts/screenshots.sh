#!/usr/bin/env bash
# Takes the README's screenshots from a real run of the program: a virtual
# 1366 x 768 screen (Xvfb) with a real window manager (openbox), the program
# driven by xdotool as a person would use it, the windows grabbed with their
# frames by ImageMagick; the printed pages of the crossword it solved are
# exported by zoreslov-cli. The run uses a private home folder, so the
# person's own last crossword is neither read nor replaced.
#
# usage: scripts/screenshots.sh [OUTPUT_FOLDER [SCREEN]]
#   (default: docs/ and 1366x768; a smaller SCREEN such as 1024x768 shows how
#   the windows fit there)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath "${1:-docs}")
SCREEN="${2:-1366x768}"
PROGRAM=build/app/zoreslov
CLI=build/cli/zoreslov-cli
[ -x "$PROGRAM" ] && [ -x "$CLI" ] || bash scripts/build.sh
for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/zoreslov-shots.XXXXXX)
chmod 700 "$WORK"
PIDS=()
cleanup() {
  for ((i = ${#PIDS[@]} - 1; i >= 0; --i)); do kill "${PIDS[i]}" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

DISPLAY_NUMBER=77
while [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
export DISPLAY=":$DISPLAY_NUMBER" HOME="$WORK" XDG_RUNTIME_DIR="$WORK"
unset QT_QPA_PLATFORM
Xvfb "$DISPLAY" -screen 0 "${SCREEN}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
sleep 1
openbox >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)
sleep 1
"$PROGRAM" >"$WORK/program.log" 2>&1 &
PIDS+=($!)

wait_for() {  # window name part -> window id
  for _ in $(seq 120); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.5
  done
  echo "no window '$1'" >&2
  return 1
}

MAIN=$(wait_for "ЗОРЕСЛОВ")
sleep 1.5  # the dictionary is read half a second after the first showing
# 20 words on the slider, then "Создать кроссворд".
xdotool mousemove --window "$MAIN" 600 110 click 1
xdotool key End
xdotool mousemove --window "$MAIN" 84 438 click 1
# The finished crossword stays on the main window for three seconds.
for _ in $(seq 240); do
  SOLVING=$(xdotool search --onlyvisible --name "НОВЫЙ КРОССВОРД" 2>/dev/null | head -n 1 || true)
  [ -n "$SOLVING" ] && break
  import -window "$MAIN" -frame "$WORK/main.png" 2>/dev/null || true
  sleep 0.25
done
[ -n "${SOLVING:-}" ] || { echo "the solving window did not open" >&2; exit 1; }
cp "$WORK/main.png" "$OUT/screenshot-main-window.png"
sleep 1

# Solve a little: reveal word 1; type into the next word of the lists with
# the Latin layout on (the program takes the Russian letters on the same
# keys: f , d u are А Б В Г), look at the help and go on typing, correct a
# letter, reveal a word further down, a wrong word, and back up the lists.
xdotool key F9
sleep 0.3
xdotool key Down
xdotool type --delay 80 "f,"
xdotool key F1
wait_for "ПОМОЩЬ" >/dev/null
sleep 0.5
xdotool key Escape
sleep 1
xdotool type --delay 80 "d"
xdotool key Left Left
xdotool type --delay 80 "u"
xdotool key Down Down Down
xdotool key F9
xdotool key Down Down Down
xdotool type --delay 80 "rjn"
xdotool key Up Up Up Up Up
sleep 1
import -window "$SOLVING" -frame "$OUT/screenshot-solving-window.png"

# The print preview of Ctrl+P with the clean copy chosen: the content
# chooser has the focus when the dialog opens.
xdotool key ctrl+p
PREVIEW=$(wait_for "Печать кроссворда")
sleep 3
xdotool key Down
sleep 4
import -window "$PREVIEW" -frame "$OUT/screenshot-print-preview.png"
xdotool key Escape
sleep 1

xdotool key alt+F4
sleep 1

# The three printed pages of that crossword, exported by zoreslov-cli from
# the last-crossword file the solving window left (150 dpi, shown at two
# thirds of that).
LAST="$HOME/.local/share/zoreslov/temp.crs"
for content in screen clean answers; do
  "$CLI" export "$LAST" --png "$WORK/page-$content.png" --content "$content"
  convert "$WORK/page-$content.png" -resize 827x "$OUT/page-$content.png"
done

# A themed crossword from the example word list: "Откуда брать слова…",
# "Выбрать файл…", the list's path typed into Qt's file dialog, "Готово",
# then "Создать кроссворд" with the slider still at 20. The list is a copy
# in the private home folder, as a person's own file would be.
# xdotool drops Cyrillic letters now and then, so the path is in Latin ones.
EXAMPLE="$WORK/solar_system.txt"
cp resources/examples/solar_system.txt "$EXAMPLE"
xdotool mousemove --window "$MAIN" 585 274 click 1
SOURCE=$(wait_for "Откуда брать слова")
sleep 0.5
xdotool mousemove --window "$SOURCE" 519 43 click 1
wait_for "Выбрать список слов" >/dev/null
sleep 1
xdotool type --delay 20 "$EXAMPLE"
# The first Return may only take the file name the completer offers.
for _ in 1 2 3; do
  xdotool search --onlyvisible --name "Выбрать список слов" >/dev/null 2>&1 || break
  xdotool key Return
  sleep 0.7
done
sleep 0.5
import -window "$SOURCE" -frame "$OUT/screenshot-word-source.png"
xdotool key Return  # «Готово», the dialog's default button
sleep 1
# The themed search runs for about a second: the main window part way through,
# its counter growing and its stars showing the search spent.
xdotool mousemove --window "$MAIN" 84 438 click 1
sleep 0.4
import -window "$MAIN" -frame "$OUT/screenshot-themed-run.png"
THEMED=""
for _ in $(seq 120); do
  THEMED=$(xdotool search --onlyvisible --name "НОВЫЙ КРОССВОРД" 2>/dev/null | head -n 1 || true)
  [ -n "$THEMED" ] && break
  sleep 0.25
done
[ -n "$THEMED" ] || { echo "the themed crossword did not open" >&2; exit 1; }
sleep 1.5
import -window "$THEMED" -frame "$OUT/screenshot-themed-crossword.png"
xdotool key alt+F4
sleep 1

echo "$OUT/screenshot-main-window.png"
echo "$OUT/screenshot-solving-window.png"
echo "$OUT/screenshot-print-preview.png"
echo "$OUT/page-screen.png"
echo "$OUT/page-clean.png"
echo "$OUT/page-answers.png"
echo "$OUT/screenshot-word-source.png"
echo "$OUT/screenshot-themed-run.png"
echo "$OUT/screenshot-themed-crossword.png"
