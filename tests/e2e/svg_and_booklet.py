#!/usr/bin/env python3
"""The SVG page and the booklet, read back with other programs.

SVG: `export --svg` and `export --png` of the same crossword and content;
rsvg-convert renders the SVG at the PNG's resolution, and the two pictures
must agree in size, in where their ink lies, and block by block across the
page (text rasterised by two libraries differs in its edges, not in its place).

Booklet: `generate --count 10 --booklet` writes one PDF, showing its progress
on a terminal; pdfinfo counts its pages, pdftotext finds every clue of
crossword k on page k, no letter of an answer on those pages, and the answer
keys, titled by number, after them; a second run does not replace the file.

usage: svg_and_booklet.py ZORESLOV_CLI
"""
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

CLI = sys.argv[1]
DPI = 150
WORDS, COUNT, SEED = 10, 10, 4242
KEYS_PER_PAGE = 6


def run(*args):
    result = subprocess.run(args, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"FAILED: {' '.join(map(str, args))}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def read_png(path):
    """(width, height, grey rows) of an 8-bit RGB or RGBA PNG."""
    data = Path(path).read_bytes()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"FAILED: {path}: PNG of depth {depth}, colour type {colour}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        grey = []
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            a = line[x * channels + 3] if channels == 4 else 255
            # Transparent parts of the SVG's rendering are white paper.
            grey.append(((r + g + b) // 3 * a + 255 * (255 - a)) // 255)
        rows.append(grey)
    return width, height, rows


def ink_box(rows):
    dark = [(x, y) for y, row in enumerate(rows) for x, v in enumerate(row) if v < 128]
    return (min(x for x, _ in dark), min(y for _, y in dark), max(x for x, _ in dark), max(y for _, y in dark))


def compare_svg(work, failures):
    crs = work / "svg.crs"
    run(CLI, "generate", "--words", "12", "--seed", "5", "--out", crs)
    for content in ("clean", "answers", "screen"):
        png, svg, rendered = work / f"{content}.png", work / f"{content}.svg", work / f"{content}-svg.png"
        run(CLI, "export", crs, "--png", png, "--svg", svg, "--content", content)
        text = svg.read_text(encoding="utf-8")
        if not re.search(r'width="210(\.\d+)?mm" height="297(\.\d+)?mm"', text):
            failures.append(f"{content}: the SVG is not A4 in millimetres")
        if "<text" not in text or "<image" in text:
            failures.append(f"{content}: the SVG's text is not text, or it holds a raster")
        run("rsvg-convert", "--dpi-x", str(DPI), "--dpi-y", str(DPI), "-o", rendered, svg)
        w1, h1, a = read_png(png)
        w2, h2, b = read_png(rendered)
        if abs(w1 - w2) > 1 or abs(h1 - h2) > 1:
            failures.append(f"{content}: PNG {w1}x{h1}, SVG rendered {w2}x{h2}")
            continue
        box_a, box_b = ink_box(a), ink_box(b)
        if any(abs(p - q) > 2 for p, q in zip(box_a, box_b)):
            failures.append(f"{content}: ink of the PNG in {box_a}, of the SVG in {box_b}")
        # Block by block, 24 pixels (4 mm) square: the mean grey agrees (a
        # line moved by a pixel changes a block's mean by about 11).
        block, apart, total = 24, 0, 0
        for y0 in range(0, min(h1, h2) - block, block):
            for x0 in range(0, min(w1, w2) - block, block):
                ma = sum(sum(a[y][x0:x0 + block]) for y in range(y0, y0 + block)) / block ** 2
                mb = sum(sum(b[y][x0:x0 + block]) for y in range(y0, y0 + block)) / block ** 2
                total += 1
                apart += abs(ma - mb) > 40
        if apart > total // 200:
            failures.append(f"{content}: {apart} of {total} blocks differ between the PNG and the SVG")


def page_text(pdf, page):
    return " ".join(run("pdftotext", "-f", str(page), "-l", str(page), str(pdf), "-").decode().split())


def check_booklet(work, failures):
    booklet = work / "booklet.pdf"
    # On a terminal the run shows how far it got.
    terminal, tty = os.openpty()
    made = subprocess.run([CLI, "generate", "--words", str(WORDS), "--count", str(COUNT), "--seed", str(SEED),
                           "--level", "easy", "--booklet", booklet], stdout=subprocess.DEVNULL, stderr=tty)
    os.close(tty)
    progress = b""
    while select.select([terminal], [], [], 0)[0]:
        try:
            chunk = os.read(terminal, 65536)
        except OSError:
            break
        if not chunk:
            break
        progress += chunk
    os.close(terminal)
    if made.returncode != 0:
        sys.exit(f"FAILED: generate --booklet exited {made.returncode}: {progress.decode(errors='replace')}")
    if f"{COUNT} из {COUNT}".encode() not in progress:
        failures.append(f"booklet: no progress on the terminal: {progress.decode(errors='replace')!r}")
    crosswords = []
    for k in range(COUNT):
        shown = run(CLI, "generate", "--words", str(WORDS), "--seed", str(SEED + k), "--level", "easy").decode()
        grid, _, clues = shown.partition("\n\n")
        lines = [" ".join(line.split()) for line in clues.splitlines() if re.match(r"\d+\. ", line)]
        crosswords.append((re.findall(r"[А-ЯЁ]", grid), lines))
    # An existing booklet is not replaced without --force.
    before = booklet.read_bytes()
    again = subprocess.run([CLI, "generate", "--words", str(WORDS), "--count", "2", "--seed", "1", "--booklet",
                            booklet], capture_output=True)
    if again.returncode != 1 or booklet.read_bytes() != before:
        failures.append(f"booklet: a second run without --force exited {again.returncode} or replaced the file")
    info = run("pdfinfo", booklet).decode()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    keys = -(-COUNT // KEYS_PER_PAGE)
    if pages != COUNT + keys:
        failures.append(f"booklet: {pages} pages, expected {COUNT} clean copies and {keys} pages of keys")
        return
    for k, (letters, lines) in enumerate(crosswords):
        text = page_text(booklet, k + 1)
        if not text.startswith(f"{k + 1}. "):
            failures.append(f"booklet page {k + 1} is not headed by its number: {text[:60]}")
        for line in lines:
            if line not in text:
                failures.append(f"booklet page {k + 1}: clue line missing: {line}")
            text = text.replace(line, " ")
        # What is left is the title, the date, the headings and the numbers:
        # no letter of the grid stands alone on the clean copy.
        alone = [t for t in text.split() if re.fullmatch(r"[А-ЯЁ]", t)]
        if alone:
            failures.append(f"booklet page {k + 1}: letters on the clean copy: {alone}")
    keys_text = " ".join(page_text(booklet, p) for p in range(COUNT + 1, pages + 1))
    for k, (letters, _) in enumerate(crosswords):
        if f"Кроссворд {k + 1} — ответы" not in keys_text:
            failures.append(f"booklet: no key titled for crossword {k + 1}")
    answer_letters = len(re.findall(r"[А-ЯЁ]", re.sub(r"Кроссворд \d+ — ответы", " ", keys_text)))
    expected = sum(len(letters) for letters, _ in crosswords)
    if answer_letters < expected:
        failures.append(f"booklet: {answer_letters} letters on the key pages, expected {expected}")


def main():
    if not all(shutil.which(tool) for tool in ("rsvg-convert", "pdftotext", "pdfinfo")):
        print("SKIPPED: rsvg-convert (librsvg2-bin) or poppler-utils is not installed")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="zoreslov-svg.") as work:
        compare_svg(Path(work), failures)
        check_booklet(Path(work), failures)
    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    print("ok: the SVG page renders as the PNG page; the booklet holds every clean copy, then the keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
