/*
 * Prints a crossword as text in three forms: the lettered grid with its clue list, a solver's
 * sheet without answer letters, and the answers by number. Cells are indexed column first, cell =
 * column * size + row, so each printer takes the column from c / size and the row from c % size.
 * The grid is cropped to lettered cells and the sheet to slot squares through WordBox. A slot is
 * numbered as its index + 1, and text goes through Cp1251ToUtf8 just before printing.
 */
#include "cli/print_crossword.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "core/russian_plural.h"

namespace zoreslov::cli {
namespace {

void PrintGrid(const CrosswordState& state) {
  const int size = std::clamp(state.GridSize, 0, kMaxGridSize);
  int top = size, bottom = -1, left = size, right = -1;
  // With size 15, cell 47 is column 3, row 2; the box grows to take in every lettered cell.
  for (int c = 0; c < size * size; ++c) {
    if (state.CellLetters[c].empty()) continue;
    const int column = c / size, row = c % size;
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, column);
    right = std::max(right, column);
  }
  // With no letters, top stays size and bottom stays -1, so no row prints.
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int column = left; column <= right; ++column) {
      const Bytes& letter = state.CellLetters[column * size + row];
      line += letter.empty() ? "." : Cp1251ToUtf8(letter);
    }
    std::printf("%s\n", line.c_str());
  }
}

struct Box {
  int top, bottom, left, right;
};

// The rows and columns the words take.
Box WordBox(const CrosswordState& state) {
  // At least 1 so that c / size and c % size never divide by zero when GridSize is 0; with no
  // slots the box stays empty and no sheet rows print.
  const int size = std::max(state.GridSize, 1);
  Box box{size, -1, size, -1};
  for (int s = 0; s < state.SlotCount; ++s) {
    for (int i = 0; i < state.Slots[s].Length; ++i) {
      const int c = state.Slots[s].Cells[i];
      box.top = std::min(box.top, c % size);
      box.bottom = std::max(box.bottom, c % size);
      box.left = std::min(box.left, c / size);
      box.right = std::max(box.right, c / size);
    }
  }
  return box;
}

const char* Direction(const CrosswordState& state, int slot) {
  return IsHorizontal(state, slot) ? "по горизонтали" : "по вертикали";
}

}  // namespace

void PrintSolverSheet(const CrosswordState& state) {
  const int size = std::max(state.GridSize, 1);
  const Box box = WordBox(state);
  std::vector<bool> white(static_cast<size_t>(size) * size, false);
  for (int s = 0; s < state.SlotCount; ++s) {
    for (int i = 0; i < state.Slots[s].Length; ++i) white[state.Slots[s].Cells[i]] = true;
  }
  std::printf("Сетка (# — нет клетки, . — клетка слова):\n");
  for (int row = box.top; row <= box.bottom; ++row) {
    std::string line;
    for (int column = box.left; column <= box.right; ++column) line += white[column * size + row] ? '.' : '#';
    std::printf("%s\n", line.c_str());
  }
  std::printf("\nНачало слова (строка, столбец, считая с 1):\n");
  for (int s = 0; s < state.SlotCount; ++s) {
    const int c = state.Slots[s].Cells[0];
    // Coordinates count from the box, so a word starting on grid row 4 with box.top 3 is on строка
    // 2.
    std::printf("%d %s: строка %d, столбец %d\n", s + 1, Direction(state, s), c % size - box.top + 1,
                c / size - box.left + 1);
  }
  // Each list keeps the slot numbers of the full order, so the horizontal list may read 1, 3, 4
  // and the vertical one 2, 5.
  for (const bool horizontal : {true, false}) {
    std::printf("\n%s\n", horizontal ? "По горизонтали:" : "По вертикали:");
    for (int s = 0; s < state.SlotCount; ++s) {
      if (IsHorizontal(state, s) != horizontal) continue;
      const int length = state.Slots[s].Length;
      std::printf("%d. %s (%d %s)\n", s + 1, Cp1251ToUtf8(state.Slots[s].Clue).c_str(), length,
                  RussianPlural(length, "буква", "буквы", "букв"));
    }
  }
  // Every square two words share, a horizontal word's first; two words of one
  // direction may share a square too, the last of one and the first of the next.
  std::printf("\nОбщие буквы:\n");
  for (int s = 0; s < state.SlotCount; ++s) {
    for (int t = s + 1; t < state.SlotCount; ++t) {
      // With both words in one direction s stays first, so the lower number leads; a pair sharing
      // two squares prints two lines.
      const bool swap = !IsHorizontal(state, s) && IsHorizontal(state, t);
      const int a = swap ? t : s;
      const int b = swap ? s : t;
      for (int i = 0; i < state.Slots[a].Length; ++i) {
        for (int j = 0; j < state.Slots[b].Length; ++j) {
          if (state.Slots[b].Cells[j] != state.Slots[a].Cells[i]) continue;
          std::printf("%d %s, буква %d = %d %s, буква %d\n", a + 1, Direction(state, a), i + 1, b + 1,
                      Direction(state, b), j + 1);
        }
      }
    }
  }
}

void PrintAnswers(const CrosswordState& state) {
  for (int s = 0; s < state.SlotCount; ++s) {
    std::printf("%d %s: %s\n", s + 1, Direction(state, s), Cp1251ToUtf8(state.Slots[s].Word).c_str());
  }
}

void PrintCrossword(CrosswordState& state) {
  // This call writes into state, which is why PrintCrossword alone takes it non-const.
  ComposeClueLines(state);
  // With an empty title neither the title nor its blank line prints, and the grid starts the
  // output.
  if (!state.Title.empty()) std::printf("%s\n\n", Cp1251ToUtf8(state.Title).c_str());
  PrintGrid(state);
  std::printf("\n");
  for (const Bytes& line : ComposePrintList(state)) std::printf("%s\n", Cp1251ToUtf8(line).c_str());
}

}  // namespace zoreslov::cli
