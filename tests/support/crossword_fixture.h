// Builds small crosswords by hand for tests: words placed at a column and
// row, across or down, with their clues, as a finished run would leave them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/crossword_state.h"

namespace zoreslov::testing {

struct PlacedWord {
  std::string wordUtf8;
  int column = 0;
  int row = 0;
  bool across = true;
  std::string clueUtf8;
};

// GridSize 20 unless given; slots in the order listed; CellLetters filled.
std::unique_ptr<CrosswordState> MakeCrossword(const std::vector<PlacedWord>& words, int gridSize = kStandardGridSize);

// The grid as rows of letters (UTF-8) and '.' for background cells.
std::vector<std::string> GridRows(const CrosswordState& state);

}  // namespace zoreslov::testing
