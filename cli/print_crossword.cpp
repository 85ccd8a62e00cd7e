#include "cli/print_crossword.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/clue_text.h"
#include "core/cp1251.h"

namespace zoreslov::cli {
namespace {

void PrintGrid(const CrosswordState& state) {
  const int size = std::clamp(state.GridSize, 0, kMaxGridSize);
  int top = size, bottom = -1, left = size, right = -1;
  for (int c = 0; c < size * size; ++c) {
    if (state.CellLetters[c].empty()) continue;
    const int column = c / size, row = c % size;
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, column);
    right = std::max(right, column);
  }
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int column = left; column <= right; ++column) {
      const Bytes& letter = state.CellLetters[column * size + row];
      line += letter.empty() ? "." : Cp1251ToUtf8(letter);
    }
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

void PrintCrossword(CrosswordState& state) {
  ComposeClueLines(state);
  PrintGrid(state);
  std::printf("\n");
  for (const Bytes& line : ComposePrintList(state)) std::printf("%s\n", Cp1251ToUtf8(line).c_str());
}

}  // namespace zoreslov::cli
