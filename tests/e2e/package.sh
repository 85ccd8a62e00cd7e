#!/usr/bin/env bash
# The Debian package: cpack builds zoreslov_<version>_<arch>.deb from the
# build folder; it holds every file the install rules install, depends on
# the libraries and the fonts and translations; and the programs unpacked
# from it run where they land.
#
# usage: package.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/zoreslov_${version}_$(dpkg --print-architecture).deb"
test -f "$deb" || fail "no $deb: $(ls "$work/out")"

# Every file the install rules name is in the package, under /usr.
cmake --install "$build" --prefix "$work/stage" > /dev/null
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | sort > "$work/packaged.txt"
(cd "$work/stage" && find . -type f -o -type l) | sed 's|^\./|usr/|' | sort > "$work/installed.txt"
test -s "$work/installed.txt" || fail "the install rules installed nothing"
missing="$(comm -23 "$work/installed.txt" "$work/packaged.txt")"
test -z "$missing" || fail "installed but not packaged: $missing"
for f in usr/bin/zoreslov usr/bin/zoreslov-cli usr/share/applications/zoreslov.desktop \
  usr/share/icons/hicolor/256x256/apps/zoreslov.png usr/share/man/man6/zoreslov.6.gz \
  usr/share/man/man6/zoreslov-cli.6.gz usr/share/doc/zoreslov/copyright; do
  grep -qx "$f" "$work/packaged.txt" || fail "$f is not in the package"
done
grep -q '^usr/share/metainfo/.*\.metainfo\.xml$' "$work/packaged.txt" || fail "no metainfo file in the package"
grep -q '^usr/lib/.*zoreslov-cli-qt\.so$' "$work/packaged.txt" || fail "no Qt module of the tool in the package"

# Control data: version, and dependencies from the linked libraries plus fonts and translations.
test "$(dpkg-deb -f "$deb" Version)" = "$version" || fail "package version $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6core6 libqt6widgets6 libqt6printsupport6 libc6 fonts-dejavu-core fonts-liberation2 fonts-wine \
  qt6-translations-l10n; do
  grep -q "\\b$d\\b" <<< "$depends" || fail "Depends lacks $d: $depends"
done

# Unpacked anywhere, the tool runs, finds its drawing module and draws.
dpkg-deb -x "$deb" "$work/root"
cli="$work/root/usr/bin/zoreslov-cli"
test "$("$cli" --version)" = "zoreslov-cli $version" || fail "the packaged tool is not version $version"
"$cli" generate --words 5 --seed 1 --out "$work/one.crs" > "$work/one.txt" || fail "the packaged tool cannot generate"
grep -q 'По горизонтали:' "$work/one.txt" || fail "the packaged tool printed no clue list"
env -u XDG_RUNTIME_DIR "$cli" export "$work/one.crs" --pdf "$work/one.pdf" 2> "$work/err.txt" \
  || fail "the packaged tool cannot export: $(cat "$work/err.txt")"
test ! -s "$work/err.txt" || fail "the packaged export wrote to stderr: $(cat "$work/err.txt")"
test -s "$work/one.pdf" || fail "the packaged export wrote no PDF"
echo "ok"
