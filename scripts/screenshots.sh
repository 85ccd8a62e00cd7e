#!/usr/bin/env bash
# Takes the README's screenshots from a real run of the program: a virtual
# 1366 x 768 screen (Xvfb) with a real window manager (openbox), the program
# driven by xdotool as a person would use it, the windows grabbed with their
# frames by ImageMagick. The run uses a private home folder, so the person's
# own last crossword is neither read nor replaced.
#
# usage: scripts/screenshots.sh [OUTPUT_FOLDER]   (default: docs/)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath "${1:-docs}")
PROGRAM=build/app/zoreslov
[ -x "$PROGRAM" ] || bash scripts/build.sh
for tool in Xvfb openbox xdotool import; do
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
Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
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

# Solve a little: reveal word 1, type into word 2, F1 and back, correct a
# letter in the middle, reveal word 5, a wrong word 8, back to word 2.
xdotool key F9
sleep 0.3
xdotool key Down
xdotool type --delay 80 "аб"
xdotool key F1
wait_for "ПОМОЩЬ" >/dev/null
sleep 0.5
xdotool key Escape
sleep 1
xdotool type --delay 80 "в"
xdotool key Left Left
xdotool type --delay 80 "г"
xdotool key Return Down Down Down
xdotool key F9
xdotool key Down Down Down
xdotool type --delay 80 "кот"
xdotool key Return Up Up Up Up Up Up
sleep 1.5  # the answer check of the current row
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
xdotool mousemove --window "$SOURCE" 443 44 click 1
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
xdotool mousemove --window "$SOURCE" 362 369 click 1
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
echo "$OUT/screenshot-word-source.png"
echo "$OUT/screenshot-themed-run.png"
echo "$OUT/screenshot-themed-crossword.png"
