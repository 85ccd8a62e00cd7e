/*
 * Builds a CrosswordState by hand from placed words and prints its grid back as text, so tests can
 * set up and check crosswords without running the generator. MakeCrossword converts each word and
 * clue through Utf8ToCp1251, fills one slot per word in list order and writes every letter into
 * CellLetters. It throws when a word runs past the grid or two crossing words put different
 * letters in one cell. GridRows reads CellLetters back row by row with the same cell numbering,
 * converting each letter to UTF-8.
 */
#include "tests/support/crossword_fixture.h"

#include <stdexcept>

#include "core/cp1251.h"

namespace zoreslov::testing {

std::unique_ptr<CrosswordState> MakeCrossword(const std::vector<PlacedWord>& words, int gridSize) {
  auto state = std::make_unique<CrosswordState>();
  state->GridSize = gridSize;
  state->SlotCount = static_cast<int32_t>(words.size());
  for (size_t s = 0; s < words.size(); ++s) {
    const PlacedWord& w = words[s];
    Slot& slot = state->Slots[s];
    slot.Word = Utf8ToCp1251(w.wordUtf8);
    // Length is taken from the converted word, one byte per letter, so it counts letters; a
    // Cyrillic wordUtf8 has twice as many bytes.
    slot.Length = static_cast<int32_t>(slot.Word.size());
    slot.Clue = Utf8ToCp1251(w.clueUtf8);
    slot.Filled = true;
    slot.Cells.fill(0);
    // The first 20 entries start at -1 and the loop below overwrites only the first Length of
    // them.
    for (int i = 0; i < 20; ++i) slot.Cells[i] = -1;
    for (int i = 0; i < slot.Length; ++i) {
      const int column = w.column + (w.across ? i : 0);
      const int row = w.row + (w.across ? 0 : i);
      // Throwing discards the half-built state with its unique_ptr, so a test never gets a grid
      // with a word cut short.
      if (column >= gridSize || row >= gridSize) throw std::out_of_range("word leaves the grid");
      // Cells are numbered column-major: with gridSize 20, column 2 and row 3 give cell 2 * 20 + 3
      // = 43; GridRows uses the same formula.
      const int cell = column * gridSize + row;
      slot.Cells[i] = cell;
      slot.Letters[i] = slot.Word[i];
      Bytes& letter = state->CellLetters[cell];
      // A crossing cell may be written twice only with the same letter; a differing letter is a
      // fixture error and throws logic_error.
      if (!letter.empty() && letter[0] != slot.Word[i]) throw std::logic_error("crossing letters disagree");
      letter = Bytes(1, slot.Word[i]);
    }
  }
  return state;
}

std::vector<std::string> GridRows(const CrosswordState& state) {
  std::vector<std::string> rows;
  for (int row = 0; row < state.GridSize; ++row) {
    std::string line;
    for (int column = 0; column < state.GridSize; ++column) {
      const Bytes& letter = state.CellLetters[column * state.GridSize + row];
      // Empty cells show as '.', so each row has gridSize characters, though a Cyrillic letter
      // takes two UTF-8 bytes.
      line += letter.empty() ? std::string(".") : Cp1251ToUtf8(letter);
    }
    rows.push_back(line);
  }
  return rows;
}

}  // namespace zoreslov::testing
