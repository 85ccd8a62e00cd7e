#!/usr/bin/env python3
"""The three contents of the exported page, read back from the PDF.

A crossword is generated with a fixed seed and one letter is entered into
it; `zoreslov-cli export --content screen|clean|answers` writes a PDF of
each. The clue lists are text: pdftotext must find every clue line on every
page. The page as on screen (the default) draws the grid in the window's look:
rendered with pdftoppm, every cell is looked at where a letter stands, and
only the entered letter and word 1 in yellow must show. The clean copy and
the answer key are drawn as a newspaper prints them (newspaper_page.py
reads their grids).

usage: export_content.py ZORESLOV_CLI
"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

CLI = sys.argv[1]
FIRST_CELL_LINE = 6605  # 1-based line of CellLetters[0]; EnteredLetters[c] follows CellLetters[c]
GRID_SIZE = 20
CYRILLIC = re.compile(r"[А-ЯЁ]")


def run(*args):
    result = subprocess.run(args, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"FAILED: {' '.join(map(str, args))}: {result.stderr.decode(errors='replace')}")
    return result.stdout


DPI = 150
CELL_W, CELL_H = 40, 35  # the picture's cells, in its own pixels
# Where a capital's lower half stands in a cell: below the word number, right
# of a down arrow.
LETTER_AREA = (8, 20, 34, 26)  # left, top, right, bottom (exclusive)


def clue_text(pdf):
    """The page's text with every run of white space made one blank."""
    return " ".join(run("pdftotext", str(pdf), "-").decode().split())


def render(pdf, work):
    """The first page as rows of (r, g, b), read from a binary PPM."""
    base = work / "page"
    run("pdftoppm", "-r", str(DPI), "-f", "1", "-l", "1", "-singlefile", str(pdf), str(base))
    data = (work / "page.ppm").read_bytes()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("FAILED: pdftoppm wrote no 8-bit PPM")
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    return width, height, pixels


def grid_cells(width, height, pixels, rows):
    """(letter shown?, any yellow?) for the picture of the cropped grid `rows`."""
    def rgb(x, y):
        i = 3 * (y * width + x)
        return pixels[i], pixels[i + 1], pixels[i + 2]

    # The grid's black ground covers its whole box and every square stands
    # inset in it, so the box's top row of pixels is one black run, longer
    # than any stroke of the title above it.
    top = left = right = None
    for y in range(height // 2):
        run_start = None
        for x in range(width + 1):
            black = x < width and max(rgb(x, y)) < 40
            if black and run_start is None:
                run_start = x
            elif not black and run_start is not None:
                if x - run_start >= 60 and (right is None or x - run_start > right - left):
                    left, right = run_start, x - 1
                run_start = None
        if right is not None:
            top = y
            break
    if top is None:
        sys.exit("FAILED: no grid on the page")
    bottom = top + int((right - left + 1) * len(rows) * CELL_H / (len(rows[0]) * CELL_W))
    columns = len(rows[0])
    scale = (right - left + 1) / (columns * CELL_W)
    yellow = any(r > 200 and g > 200 and b < 80
                 for y in range(top, bottom, 2) for x in range(left, right, 2) for r, g, b in [rgb(x, y)])
    shown = {}
    for row, line in enumerate(rows):
        for column, letter in enumerate(line):
            if letter == ".":
                continue
            x0 = left + column * CELL_W * scale
            y0 = top + row * CELL_H * scale
            dark = sum(1 for y in range(int(y0 + LETTER_AREA[1] * scale), int(y0 + LETTER_AREA[3] * scale))
                       for x in range(int(x0 + LETTER_AREA[0] * scale), int(x0 + LETTER_AREA[2] * scale))
                       if max(rgb(x, y)) < 100)
            shown[(column, row)] = dark >= 3
    return shown, yellow


def main():
    if not (shutil.which("pdftotext") and shutil.which("pdftoppm")):
        print("SKIPPED: pdftotext (poppler-utils) is not installed")
        return 77
    with tempfile.TemporaryDirectory(prefix="zoreslov-content.") as work:
        work = Path(work)
        crs = work / "crossword.crs"
        shown = run(CLI, "generate", "--words", "8", "--seed", "11", "--out", crs).decode()
        grid_text, _, print_list = shown.partition("\n\n")
        clue_lines = [line for line in print_list.splitlines() if re.match(r"\d+\. ", line)]
        cell_letters = [ch for ch in grid_text if CYRILLIC.match(ch)]
        if len(clue_lines) != 8 or len(cell_letters) < 10:
            sys.exit(f"FAILED: unexpected crossword:\n{shown}")

        # Enter the letter of the first cell that has one, as typing it would.
        lines = crs.read_bytes().split(b"\r\n")
        first = next(c for c in range(GRID_SIZE * GRID_SIZE) if lines[FIRST_CELL_LINE - 1 + 2 * c].strip())
        entered = lines[FIRST_CELL_LINE - 1 + 2 * first]
        lines[FIRST_CELL_LINE + 2 * first] = entered
        crs.write_bytes(b"\r\n".join(lines))

        rows = grid_text.splitlines()
        # Cells are numbered column by column, so the first one is leftmost, then topmost.
        entered_at = min((column, row) for row, line in enumerate(rows)
                         for column, letter in enumerate(line) if letter != ".")

        failures = []
        pages = {}
        for content in ("screen", "clean", "answers", None):
            pdf = work / f"{content}.pdf"
            run(CLI, "export", crs, "--pdf", pdf, *(["--content", content] if content else []))
            text = clue_text(pdf)
            for line in clue_lines:
                if " ".join(line.split()) not in text:
                    failures.append(f"{content}: clue line missing: {line}")
            if content in ("screen", None):
                pages[content] = grid_cells(*render(pdf, work), rows)

        cells = pages["screen"][0].keys()
        screen_letters = [cell for cell in cells if pages["screen"][0][cell]]
        if screen_letters != [entered_at] or not pages["screen"][1]:
            failures.append(f"screen: letters in {screen_letters}, expected only {entered_at}, and word 1 yellow")
        if pages[None] != pages["screen"]:
            failures.append("the default content differs from --content screen")

        bad = subprocess.run([CLI, "export", crs, "--pdf", work / "x.pdf", "--content", "all"], capture_output=True)
        if bad.returncode != 2 or (work / "x.pdf").exists():
            failures.append(f"--content all: exit {bad.returncode}, expected 2 and no file")

        if failures:
            print("FAILED:\n" + "\n".join(failures))
            return 1
    print("ok: the page as on screen shows what the window shows; every page holds every clue line")
    return 0


if __name__ == "__main__":
    sys.exit(main())
