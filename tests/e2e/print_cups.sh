#!/bin/sh
# Printing end to end through a real print system: a private CUPS scheduler
# with a cups-pdf queue, a crossword printed by zoreslov-cli to the default
# printer (PRINTER= names the queue), and the PDF that arrives checked by its
# rendering: one portrait page with the grid across its top.
#
# The scheduler has its own configuration, spool and socket in a temporary
# folder, so it runs beside any system scheduler and changes no system
# printer. Exit 77 (skipped) when it cannot be started here.
#
# usage: print_cups.sh ZORESLOV_CLI
set -u

CLI=$1
SKIP=77
QUEUE=ZORESLOV_PDF

skip() {
  echo "SKIPPED: $*"
  exit $SKIP
}
fail() {
  echo "FAILED: $*"
  exit 1
}

[ -x /usr/sbin/cupsd ] || skip "cupsd is not installed"
[ -e /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed"
for tool in lpadmin lpstat pdfinfo pdftoppm od awk getent; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ "$(id -u)" -eq 0 ] || skip "a scheduler with the cups-pdf backend needs root"

WORK=$(mktemp -d /tmp/zoreslov-cups.XXXXXX) || fail "no temporary folder"
CUPSD_PID=
PDF=
OUT="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"  # where cups-pdf writes the job's owner's PDFs
OUT_EXISTED=no
[ -d "$OUT" ] && OUT_EXISTED=yes
cleanup() {
  if [ -n "$CUPSD_PID" ]; then
    kill -TERM "$CUPSD_PID" 2>/dev/null
    wait "$CUPSD_PID" 2>/dev/null
  fi
  [ -n "$PDF" ] && rm -f "$PDF"
  [ "$OUT_EXISTED" = no ] && rmdir "$OUT" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

chmod 755 "$WORK"
mkdir -p "$WORK/etc/ppd" "$WORK/spool/tmp" "$WORK/cache" "$WORK/state" "$WORK/log"
cat >"$WORK/etc/cups-files.conf" <<CONF
ServerRoot $WORK/etc
RequestRoot $WORK/spool
TempDir $WORK/spool/tmp
CacheDir $WORK/cache
StateDir $WORK/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $WORK/log/error_log
AccessLog $WORK/log/access_log
PageLog $WORK/log/page_log
Printcap $WORK/printcap
SystemGroup root
CONF
cat >"$WORK/etc/cupsd.conf" <<CONF
Listen $WORK/cups.sock
Browsing Off
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
CONF

# A simple command, so that $! is cupsd itself.
/usr/sbin/cupsd -f -c "$WORK/etc/cupsd.conf" -s "$WORK/etc/cups-files.conf" &
CUPSD_PID=$!
CUPS_SERVER="$WORK/cups.sock"
export CUPS_SERVER

ready=no
for _ in $(seq 100); do
  if lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    ready=yes
    break
  fi
  kill -0 "$CUPSD_PID" 2>/dev/null || break
  sleep 0.1
done
if [ "$ready" != yes ]; then
  tail -n 5 "$WORK/log/error_log" 2>/dev/null
  skip "the CUPS scheduler did not start"
fi
lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
  skip "the cups-pdf queue could not be set up"

"$CLI" generate --words 12 --seed 5 --out "$WORK/crossword.crs" >/dev/null || fail "no crossword to print"

touch "$WORK/before-print"
PRINTER=$QUEUE "$CLI" export "$WORK/crossword.crs" --print || fail "zoreslov-cli export --print exited with $?"

for _ in $(seq 300); do
  PDF=$(find "$OUT" -maxdepth 1 -name '*job_*.pdf' -newer "$WORK/before-print" 2>/dev/null | head -n 1)
  if [ -n "$PDF" ] && [ -z "$(lpstat -o "$QUEUE" 2>/dev/null)" ]; then
    break
  fi
  PDF=
  sleep 0.1
done
if [ -z "$PDF" ]; then
  tail -n 20 "$WORK/log/error_log"
  fail "no PDF arrived in $OUT"
fi
sleep 0.5

pages=$(pdfinfo "$PDF" | awk '/^Pages:/ { print $2 }')
[ "$pages" = 1 ] || fail "the PDF has ${pages:-no} pages, not one"

pdftoppm -r 30 -gray -singlefile "$PDF" "$WORK/sheet" || fail "pdftoppm could not render the PDF"
read -r width height <<SIZE
$(head -n 2 "$WORK/sheet.pgm" | tail -n 1)
SIZE
[ "$width" -lt "$height" ] || fail "the sheet is ${width} x ${height}: not portrait"

# Dark pixels of the sheet: where the first one lies, how many are in the top
# fifth (the grid) and, for the log, how many in the right quarter.
tail -c $((width * height)) "$WORK/sheet.pgm" | od -An -v -tu1 -w"$width" | awk -v w="$width" -v h="$height" '
  {
    for (x = 1; x <= NF; ++x) {
      if ($x < 100) {
        if (first == "") first = NR
        if (NR <= h / 5) ++top
        if (x > w * 3 / 4) ++right
      }
    }
  }
  END { printf "%d %d %d\n", (first == "" ? h : first), top, right }' >"$WORK/counts"
read -r first top right <"$WORK/counts"
echo "sheet ${width} x ${height} at 30 dpi: first dark row $first, dark pixels in the top fifth $top, in the right quarter $right"
[ "$first" -le $((height / 10)) ] || fail "the grid does not start at the top of the sheet"
[ "$top" -gt 300 ] || fail "too few dark pixels where the grid stands"
echo "PASSED: one portrait page with the crossword arrived through CUPS"
