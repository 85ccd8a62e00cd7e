#!/usr/bin/env python3
"""Writes golden.crs straight from the crossword file's line table, without the
program's writer: two words on a 20 × 20 grid (КОТ across, КИТ down, both
starting in cell 0), a leftover third slot beyond SlotCount, and two entered
letters, one of them a single blank."""


def cp(text):
    return text.encode("cp1251")


lines = [b"129", b"114", b"20", b"2"]


def slot(word, cells, length, filled, clue, letters=None):
    letters = letters if letters is not None else word
    block = [cp(word)]
    for j in range(30):
        block.append(cp(letters[j]) if j < len(letters) else b"")
        if j < len(cells):
            block.append(str(cells[j]).encode())
        elif j < 20:
            block.append(b"-1")
        else:
            block.append(b"0")
    block += [str(length).encode(), b"0", b"0", b"1" if filled else b"0", cp(clue)]
    assert len(block) == 66
    return block


lines += slot("КОТ", [0, 20, 40], 3, True, "Домашний мурлыка")
lines += slot("КИТ", [0, 1, 2], 3, True, "Морской великан")
lines += slot("СОН", [5, 6, 7], 3, False, "Остаток прежнего кроссворда")
for _ in range(3, 100):
    lines += [b""] + [b"", b"0"] * 30 + [b"0", b"0", b"0", b"0", b""]
assert len(lines) == 6604

cells = {0: "К", 20: "О", 40: "Т", 1: "И", 2: "Т"}
entered = {20: "О", 1: " "}
for i in range(1000):
    lines.append(cp(cells.get(i, "")))
    lines.append(cp(entered.get(i, "")))
assert len(lines) == 8604

with open("golden.crs", "wb") as f:
    f.write(b"".join(line + b"\r\n" for line in lines))
