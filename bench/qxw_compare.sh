#!/usr/bin/env bash
# Compares the whole `zoreslov-cli generate --words 20` process with Qxw's
# batch fill of the same layout from the same words. For each seed our
# crossword is generated once; its slots (the start of each answer from
# `show --sheet`, its length from `show --answers`) become a Qxw deck, in
# which every answer is an explicit list of cells (our own answers are checked
# to fit it), so Qxw fills exactly our slots and crossings with nothing
# given. The word list is the «Обычный» level of resources/dictionary.txt (the
# first N lines, N from resources/dictionary_levels.txt), one answer a line in
# UTF-8, which Qxw's Russian alphabet (-a RU) reads. Both commands are then
# timed by hyperfine, start-up and exit included, and the medians and their
# ratio printed; last, Qxw's start-up alone (the same word list, a deck of one
# three-letter slot), to show how much of its time is loading the list. Qxw's
# fill is checked first: every slot filled with a word of the list, no word
# twice, crossings agreeing.
#
# Needs the Debian packages qxw and hyperfine (apt-get install qxw hyperfine).
# usage: bench/qxw_compare.sh [ZORESLOV_CLI] [RUNS] [SEED ...]   (defaults: build/cli/zoreslov-cli 20 1 2 3 4 5)
set -euo pipefail
cli="$(realpath "${1:-build/cli/zoreslov-cli}")"
runs="${2:-20}"
shift 2 2>/dev/null || shift $#
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)
qxw="$(command -v qxw || echo /usr/games/qxw)"
[ -x "$qxw" ] || { echo "Qxw is not installed: apt-get install qxw" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is not installed: apt-get install hyperfine" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$root/resources" "$work/words.txt" <<'PYTHON'
import sys
resources, out = sys.argv[1], sys.argv[2]
levels = dict(l.split() for l in open(f"{resources}/dictionary_levels.txt") if l.strip())
text = open(f"{resources}/dictionary.txt", "rb").read().decode("cp1251")
lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")[: int(levels["normal"])]
words = sorted({l.split(" - ", 1)[0].strip() for l in lines if " - " in l})
open(out, "w", encoding="utf-8").write("".join(w + "\n" for w in words))
print(f"word list: «Обычный», {len(words)} different words")
PYTHON

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors; $("$qxw" -? 2>&1 | grep -o 'release [0-9]*' | head -1 | sed 's/^/Qxw /')"
printf '%-6s %-6s %8s %8s %8s\n' seed slots ours_ms qxw_ms ratio
for seed in "${seeds[@]}"; do
  crs="$work/s$seed.crs"
  "$cli" generate --words 20 --level normal --seed "$seed" --out "$crs" --force > /dev/null
  { "$cli" show "$crs" --sheet; "$cli" show "$crs" --answers; } > "$work/s$seed.answers"
  # The deck: one line per answer, its cells named by row * 100 + column.
  slots=$(python3 - "$work/s$seed.answers" "$work/s$seed.qxd" "$work/s$seed.slots" <<'PYTHON'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
starts = {(int(n), d): (int(r) - 1, int(c) - 1) for n, d, r, c in
          re.findall(r"^(\d+) по (горизонтали|вертикали): строка (\d+), столбец (\d+)$", text, re.M)}
answers = {(int(n), d): w for n, d, w in re.findall(r"^(\d+) по (горизонтали|вертикали): ([А-ЯЁ]+)$", text, re.M)}
assert starts and starts.keys() == answers.keys(), "cannot read the slots from show --sheet and --answers"
deck, names, grid = [], [], {}
for key in sorted(starts):
    (r, c), n = starts[key], len(answers[key])
    step = (0, 1) if key[1] == "горизонтали" else (1, 0)
    cells = [(r + i * step[0], c + i * step[1]) for i in range(n)]
    deck.append(" ".join(f"{y * 100 + x:04d}" for y, x in cells))
    names.append(f"{key[0]} {key[1]} {n}")
    for cell, ch in zip(cells, answers[key]):
        assert grid.setdefault(cell, ch) == ch, "the deck does not hold our own crossword"
open(sys.argv[2], "w").write("".join(l + "\n" for l in deck))
open(sys.argv[3], "w").write("".join(l + "\n" for l in names))
print(len(deck))
PYTHON
)
  # Qxw's fill, checked before it is timed.
  set +e
  "$qxw" -b -a RU -d "$work/words.txt" "$work/s$seed.qxd" > "$work/s$seed.fill" 2>&1
  status=$?
  set -e
  if [ $status -ne 0 ]; then
    echo "seed $seed: Qxw found no fill (exit $status): $(tail -1 "$work/s$seed.fill")" >&2
    continue
  fi
  python3 - "$work/s$seed.qxd" "$work/s$seed.fill" "$work/words.txt" <<'PYTHON'
import re, sys
deck = [l.split() for l in open(sys.argv[1]) if l.strip()]
fill = dict((int(i), w) for i, w in re.findall(r"^W(\d+) (\S+)$", open(sys.argv[2], encoding="utf-8").read(), re.M))
words = set(open(sys.argv[3], encoding="utf-8").read().split())
assert sorted(fill) == list(range(len(deck))), "Qxw left a slot empty"
assert all(fill[i] in words for i in fill), "Qxw used a word not in the list"
assert len(set(fill.values())) == len(fill), "Qxw used a word twice"
letter = {}
for i, cells in enumerate(deck):
    assert len(cells) == len(fill[i])
    for cell, ch in zip(cells, fill[i]):
        assert letter.setdefault(cell, ch) == ch, "crossing letters differ"
PYTHON
  hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/s$seed.json" \
    "$cli generate --words 20 --level normal --seed $seed --out $work/t.crs --force" \
    "$qxw -b -a RU -d $work/words.txt $work/s$seed.qxd" > /dev/null
  python3 - "$work/s$seed.json" "$seed" "$slots" <<'PYTHON'
import json, sys
ours, theirs = (r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"])
print(f"{sys.argv[2]:<6} {sys.argv[3]:<6} {ours:8.1f} {theirs:8.1f} {theirs / ours:7.1f}×")
PYTHON
done

printf '000 001 002\n' > "$work/one.qxd"
hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/one.json" \
  "$qxw -b -a RU -d $work/words.txt $work/one.qxd" > /dev/null
python3 - "$work/one.json" <<'PYTHON'
import json, sys
print(f"Qxw start-up, one 3-letter slot: median {json.load(open(sys.argv[1]))['results'][0]['median'] * 1000:.1f} ms")
PYTHON
