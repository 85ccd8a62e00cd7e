#!/usr/bin/env python3
"""The three contents of the exported page, read back from the PDF's text.

A crossword is generated with a fixed seed and one letter is entered into
it; `zoreslov-cli export --content screen|clean|answers` writes a PDF of
each. pdftotext -bbox gives every word of the page with its position: the
words above the first heading are the grid's, the rest are the clue lists.
The clean copy must hold every clue line and no letter in the grid, the
answer key every cell's letter, the page as on screen just the entered one.

usage: export_content.py ZORESLOV_CLI
"""
import collections
import html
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


def page_words(pdf):
    """(text, xMin, yMin) of every word of the PDF's one page, in reading order."""
    xhtml = run("pdftotext", "-bbox", str(pdf), "-").decode()
    return [(html.unescape(m.group(3)), float(m.group(1)), float(m.group(2)))
            for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>', xhtml)]


def split_page(words):
    """The grid's letters and the clue text (whitespace collapsed)."""
    heading = next((w for w in words if w[0] == "По"), None)
    if heading is None:
        sys.exit("FAILED: no heading 'По горизонтали:' in the PDF's text")
    grid = [w for w in words if w[2] < heading[2] - 1]
    text = " ".join(w[0] for w in words if w[2] >= heading[2] - 1)
    letters = collections.Counter(ch for w in grid for ch in w[0] if CYRILLIC.match(ch))
    return letters, text


def main():
    if not shutil.which("pdftotext"):
        print("SKIPPED: pdftotext (poppler-utils) is not installed")
        return 77
    with tempfile.TemporaryDirectory(prefix="zoreslov-content.") as work:
        work = Path(work)
        crs = work / "crossword.crs"
        shown = run(CLI, "generate", "--words", "8", "--seed", "11", "--out", crs).decode()
        grid_text, _, print_list = shown.partition("\n\n")
        clue_lines = [line for line in print_list.splitlines() if re.match(r"\d+\. ", line)]
        cell_letters = collections.Counter(ch for ch in grid_text if CYRILLIC.match(ch))
        if len(clue_lines) != 8 or sum(cell_letters.values()) < 20:
            sys.exit(f"FAILED: unexpected crossword:\n{shown}")

        # Enter the letter of the first cell that has one, as typing it would.
        lines = crs.read_bytes().split(b"\r\n")
        first = next(c for c in range(GRID_SIZE * GRID_SIZE) if lines[FIRST_CELL_LINE - 1 + 2 * c].strip())
        entered = lines[FIRST_CELL_LINE - 1 + 2 * first]
        lines[FIRST_CELL_LINE + 2 * first] = entered
        crs.write_bytes(b"\r\n".join(lines))
        entered = entered.decode("cp1251")

        pages = {}
        for content in ("screen", "clean", "answers"):
            pdf = work / f"{content}.pdf"
            run(CLI, "export", crs, "--pdf", pdf, "--content", content)
            pages[content] = split_page(page_words(pdf))
        default_pdf = work / "default.pdf"
        run(CLI, "export", crs, "--pdf", default_pdf)
        default = split_page(page_words(default_pdf))

        failures = []
        for content, (_, text) in pages.items():
            for line in clue_lines:
                if " ".join(line.split()) not in text:
                    failures.append(f"{content}: clue line missing: {line}")
        if pages["clean"][0]:
            failures.append(f"clean: letters in the grid: {dict(pages['clean'][0])}")
        if pages["answers"][0] != cell_letters:
            failures.append(f"answers: grid letters {dict(pages['answers'][0])}, expected {dict(cell_letters)}")
        if pages["screen"][0] != collections.Counter(entered):
            failures.append(f"screen: grid letters {dict(pages['screen'][0])}, expected only {entered}")
        if default != pages["screen"]:
            failures.append("the default content differs from --content screen")

        bad = subprocess.run([CLI, "export", crs, "--pdf", work / "x.pdf", "--content", "all"], capture_output=True)
        if bad.returncode != 2 or (work / "x.pdf").exists():
            failures.append(f"--content all: exit {bad.returncode}, expected 2 and no file")

        if failures:
            print("FAILED:\n" + "\n".join(failures))
            return 1
    print("ok: screen, clean and answers pages hold what they should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
