/*
 * Turns a CrosswordState into the printable GridModel: BuildGridModel gathers the in-grid cells of
 * each slot, crops the grid to their bounding box, numbers the squares row by row, links each
 * square to its across and down word, and marks bars wherever two neighbouring squares share no
 * word edge. A cell number splits as column = cell / GridSize and row = cell % GridSize.
 * CrosswordTitle supplies the page heading.
 */
#include "core/grid_model.h"

#include <algorithm>
#include <climits>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "core/russian_plural.h"

namespace zoreslov {
namespace {

struct Place {
  int column;
  int row;
};

}  // namespace

// Outside the box it answers -1 instead of reading past m_squareAt, so callers may probe a
// neighbour of an edge square.
int GridModel::SquareAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return -1;
  return m_squareAt[size_t(row) * size_t(columns) + size_t(column)];
}

GridModel BuildGridModel(const CrosswordState& state) {
  GridModel model;
  model.title = Cp1251ToUtf8(NormalisedTitle(state.Title));
  const int g = std::clamp(state.GridSize, 0, kMaxGridSize);
  const int slotCount = std::clamp(state.SlotCount, 0, kSlotCapacity);

  // The cells of every word, as far as they lie in the grid.
  std::vector<std::vector<int>> wordCells{size_t(slotCount)};
  // The bounding box of all in-grid cells; it stays at INT_MAX/-1 when no slot has such a cell.
  int minColumn = INT_MAX, minRow = INT_MAX, maxColumn = -1, maxRow = -1;
  for (int s = 0; s < slotCount; ++s) {
    const Slot& slot = state.Slots[s];
    const int length = std::clamp(slot.Length, 0, kSlotPositions);
    for (int i = 0; i < length; ++i) {
      const int cell = slot.Cells[i];
      // Cells outside the g×g grid are dropped here, so every later lookup through placeOf lands
      // inside the box.
      if (cell < 0 || cell >= g * g) continue;
      wordCells[s].push_back(cell);
      minColumn = std::min(minColumn, cell / g);
      maxColumn = std::max(maxColumn, cell / g);
      minRow = std::min(minRow, cell % g);
      maxRow = std::max(maxRow, cell % g);
    }
  }
  // No in-grid cell at all: the model keeps zero columns, zero rows and no squares or words.
  if (maxColumn < 0) return model;
  model.columns = maxColumn - minColumn + 1;
  model.rows = maxRow - minRow + 1;
  const auto placeOf = [&](int cell) { return Place{cell / g - minColumn, cell % g - minRow}; };

  // First mark each word square with 0 and leave paper at -1; the pass below then replaces each 0
  // with its index in squares.
  model.m_squareAt.assign(size_t(model.columns) * size_t(model.rows), -1);
  const auto at = [&](Place p) -> int& { return model.m_squareAt[size_t(p.row) * size_t(model.columns) + size_t(p.column)]; };
  for (const std::vector<int>& cells : wordCells) {
    for (const int cell : cells) at(placeOf(cell)) = 0;
  }
  // Row by row, each row left to right.
  for (int row = 0; row < model.rows; ++row) {
    for (int column = 0; column < model.columns; ++column) {
      int& index = at(Place{column, row});
      if (index < 0) continue;
      index = int(model.squares.size());
      GridSquare square;
      square.column = column;
      square.row = row;
      // Maps back to the state's cell number, e.g. g = 10, minColumn = 2, minRow = 1: square (0,
      // 0) is cell 2·10 + 0 + 1 = 21.
      square.cell = (column + minColumn) * g + row + minRow;
      square.letter = Cp1251ToUtf8(state.CellLetters[size_t(square.cell)]);
      square.entered = Cp1251ToUtf8(state.EnteredLetters[size_t(square.cell)]);
      model.squares.push_back(std::move(square));
    }
  }

  // Edges that lie inside a word; every other edge between two squares is a bar.
  std::vector<bool> joinedRight(model.squares.size(), false);
  std::vector<bool> joinedBelow(model.squares.size(), false);
  for (int s = 0; s < slotCount; ++s) {
    const int w = int(model.words.size());
    GridWord word;
    word.number = s + 1;
    word.across = IsHorizontal(state, s);
    word.clue = Cp1251ToUtf8(state.Slots[s].Clue);
    word.length = state.Slots[s].Length;
    word.line = Cp1251ToUtf8(ComposeClueLine(state, s));
    for (size_t i = 0; i < wordCells[s].size(); ++i) {
      const Place p = placeOf(wordCells[s][i]);
      const int index = at(p);
      GridSquare& square = model.squares[size_t(index)];
      word.squares.push_back(index);
      word.answer += square.letter;
      (word.across ? square.acrossWord : square.downWord) = w;
      if (i + 1 < wordCells[s].size()) {
        const Place next = placeOf(wordCells[s][i + 1]);
        // Only consecutive letters that stand side by side join their edge; any other shared edge
        // becomes a bar below.
        if (next.row == p.row && next.column == p.column + 1) joinedRight[size_t(index)] = true;
        if (next.column == p.column && next.row == p.row + 1) joinedBelow[size_t(index)] = true;
      }
    }
    // Slots are visited in ascending order, so a square's numbers list stays ascending.
    if (!word.squares.empty()) model.squares[size_t(word.squares.front())].numbers.push_back(word.number);
    (word.across ? model.across : model.down).push_back(w);
    model.words.push_back(std::move(word));
  }
  for (size_t i = 0; i < model.squares.size(); ++i) {
    GridSquare& square = model.squares[i];
    // A bar needs a square on the other side: an edge facing paper or the box border never gets
    // one.
    square.barRight = model.SquareAt(square.column + 1, square.row) >= 0 && !joinedRight[i];
    square.barBelow = model.SquareAt(square.column, square.row + 1) >= 0 && !joinedBelow[i];
  }
  return model;
}

// A title of its own wins; e.g. with no title and 12 words the result is "ЗОРЕСЛОВ — кроссворд из
// 12 слов".
std::string CrosswordTitle(int wordCount, std::string_view ownTitle) {
  if (!ownTitle.empty()) return std::string(ownTitle);
  // After "из" the noun is genitive: из 1 слова, из 2 слов, из 21 слова.
  return "ЗОРЕСЛОВ — кроссворд из " + std::to_string(wordCount) + " " + RussianPlural(wordCount, "слова", "слов", "слов");
}

}  // namespace zoreslov
