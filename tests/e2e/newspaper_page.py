#!/usr/bin/env python3
"""The clean copy and the answer key as a newspaper prints them, read back
from the PDF that `zoreslov-cli export --content clean|answers` writes.

For crosswords of 5, 12 and 20 words, on A4 and on Letter:
- one page, in the PDF and as a PNG of the paper's size (150 dpi);
- the answer key's grid is text: every square's letter, placed by its
  position on the page, gives back the grid that `show` prints, so every
  answer is found word by word;
- the clean copy holds no letter in its grid;
- every clue line is on the page, as text of at least 10 points;
- dark ink (pixels darker than mid-grey at 75 dpi) covers at most 10 % of
  the page.

usage: newspaper_page.py ZORESLOV_CLI
"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

CLI = sys.argv[1]
WORDS = (5, 12, 20)
PAPERS = {"a4": (1240, 1754), "letter": (1275, 1650)}  # sheet pixels at 150 dpi
SEED = 11
# pdftotext's word box is the font's ascent plus descent: 1.117 of the
# size for Arial (Liberation Sans).
BOX_PER_POINT = 1.117
LETTER = re.compile(r"^[А-ЯЁ]$")
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')


def run(*args):
    result = subprocess.run([str(a) for a in args], capture_output=True)
    if result.returncode != 0:
        sys.exit(f"FAILED: {' '.join(map(str, args))}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def words_of(pdf, work):
    """Every word on the page with its box: (x0, y0, x1, y1, text)."""
    html = work / "bbox.html"
    run("pdftotext", "-bbox", pdf, html)
    text = html.read_text(encoding="utf-8")
    return [(float(a), float(b), float(c), float(d), w.replace("&amp;", "&")) for a, b, c, d, w in WORD.findall(text)]


def pages(pdf):
    info = run("pdfinfo", pdf).decode()
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def dark_share(pdf, work):
    """The share of pixels darker than mid-grey at 75 dpi, and of ink on average."""
    base = work / "ink"
    run("pdftoppm", "-r", "75", "-gray", "-f", "1", "-l", "1", "-singlefile", pdf, base)
    data = (work / "ink.pgm").read_bytes()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P5" or fields[3] != b"255":
        sys.exit("FAILED: pdftoppm wrote no 8-bit PGM")
    pixels = fields[4][: int(fields[1]) * int(fields[2])]
    dark = sum(1 for p in pixels if p < 128)
    ink = sum(255 - p for p in pixels) / 255
    return dark / len(pixels), ink / len(pixels)


def grid_from_page(words, rows):
    """The letters of the grid by square, from the single capitals above the clue lists."""
    headings = [w for w in words if w[4] in ("горизонтали:", "вертикали:")]
    if not headings:
        return None, "no clue list heading"
    top_of_lists = min(w[1] for w in headings)
    letters = [w for w in words if LETTER.match(w[4]) and w[3] < top_of_lists]
    if not letters:
        return [], None
    centres = [((w[0] + w[2]) / 2, (w[1] + w[3]) / 2, w[4]) for w in letters]
    # Every column and row of `show`'s grid holds a letter: the outermost
    # letters stand in the outermost squares.
    columns, height = len(rows[0]), len(rows)
    left, right = min(c[0] for c in centres), max(c[0] for c in centres)
    top, bottom = min(c[1] for c in centres), max(c[1] for c in centres)
    side_x = (right - left) / max(columns - 1, 1)
    side_y = (bottom - top) / max(height - 1, 1)
    grid = [["."] * columns for _ in range(height)]
    for x, y, letter in centres:
        column, row = round((x - left) / side_x), round((y - top) / side_y)
        if not (0 <= column < columns and 0 <= row < height) or grid[row][column] != ".":
            return None, f"letter {letter} at ({x:.1f}, {y:.1f}) falls outside or onto another"
        grid[row][column] = letter
    return ["".join(line) for line in grid], None


def main():
    if not (shutil.which("pdftotext") and shutil.which("pdftoppm") and shutil.which("pdfinfo")):
        print("SKIPPED: poppler-utils is not installed")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="zoreslov-newspaper.") as work:
        work = Path(work)
        for count in WORDS:
            crs = work / f"w{count}.crs"
            shown = run(CLI, "generate", "--words", count, "--seed", SEED, "--out", crs).decode()
            grid_text, _, print_list = shown.partition("\n\n")
            rows = grid_text.splitlines()
            clue_lines = [line for line in print_list.splitlines() if re.match(r"\d+\. ", line)]
            for paper in PAPERS:
                for content in ("clean", "answers"):
                    name = f"{count} words, {paper}, {content}"
                    pdf = work / f"w{count}-{paper}-{content}.pdf"
                    png = work / f"w{count}-{paper}-{content}.png"
                    run(CLI, "export", crs, "--pdf", pdf, "--png", png, "--content", content, "--paper", paper)
                    if pages(pdf) != 1:
                        failures.append(f"{name}: {pages(pdf)} pages")
                    # Width and height stand big-endian at bytes 16-23 of a PNG.
                    header = png.read_bytes()[16:24]
                    size = (int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big"))
                    if size != PAPERS[paper] or png.with_name(png.stem + "-2.png").exists():
                        failures.append(f"{name}: the PNG is {size} or has a second sheet")
                    words = words_of(pdf, work)

                    page_grid, problem = grid_from_page(words, rows)
                    if problem:
                        failures.append(f"{name}: {problem}")
                    elif content == "answers" and page_grid != rows:
                        failures.append(f"{name}: the grid reads\n" + "\n".join(page_grid or ["(empty)"]) +
                                        "\ninstead of\n" + "\n".join(rows))
                    elif content == "clean" and page_grid:
                        failures.append(f"{name}: letters in the grid: {page_grid}")

                    text = " ".join(run("pdftotext", "-enc", "UTF-8", pdf, "-").decode().split())
                    for line in clue_lines:
                        if " ".join(line.split()) not in text:
                            failures.append(f"{name}: clue line missing: {line}")
                    # The clue text: every word from the first heading down, beside the grid's words.
                    heading_top = min((w[1] for w in words if w[4] in ("горизонтали:", "вертикали:")), default=0)
                    clue_words = [w for w in words if w[1] >= heading_top - 0.5]
                    smallest = min((w[3] - w[1]) / BOX_PER_POINT for w in clue_words) if clue_words else 0
                    if smallest < 9.95:
                        failures.append(f"{name}: clue text of {smallest:.2f} pt")

                    dark, ink = dark_share(pdf, work)
                    if dark > 0.10:
                        failures.append(f"{name}: dark ink on {dark:.1%} of the page")
                    print(f"{name}: {pages(pdf)} page, smallest clue text {smallest:.1f} pt, "
                          f"dark pixels {dark:.1%}, ink {ink:.1%}")
    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
