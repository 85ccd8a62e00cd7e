/*
 * Builds test inputs for the generator and checks the states it leaves. Dictionaries are written
 * as Windows-1251 text with CRLF line ends and loaded through LoadDictionary, as real text is.
 * Slot cell lists are copied into the state's fixed-width LayoutCells and SlotCells tables, padded
 * with −1. Two checkers turn a CrosswordState into readable fault lines, empty when nothing is
 * broken: FinishedCrosswordFaults starts from the layout checks and adds letter and word checks,
 * while PartialFillFaults checks a search stopped partway.
 */
#include "tests/generator/generator_fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "core/cp1251.h"
#include "core/layout.h"

namespace zoreslov::testing {

std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }
std::string Cp1251(std::string_view utf8) { return Utf8ToCp1251(utf8); }

std::unique_ptr<Dictionary> DictionaryFromLines(std::initializer_list<std::string_view> utf8Lines) {
  std::string text;
  for (std::string_view line : utf8Lines) text += Cp1251(line) + "\r\n";
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, text);
  return dictionary;
}

std::unique_ptr<Dictionary> SyntheticDictionary(int lines, int alphabetSize, uint32_t seed) {
  // Converted to single-byte letters so that alphabet[k] is one letter. alphabetSize is taken as 1
  // to 10, and below draws an index from 0 to alphabetSize − 1.
  const std::string alphabet = Cp1251("ОЕАИНТСРВЛ");
  std::mt19937 engine(seed);
  auto below = [&](int n) { return static_cast<int>(engine() % static_cast<uint32_t>(n)); };
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // Every line draws its length and then its oddity before any letters, so the draw order per
    // line stays fixed. The length is 3 to 9 unless odd is 1 (two letters) or 2 (ten letters); odd
    // 0, one draw in 40, gives a line with no dash.
    int length = 3 + below(7);
    const int odd = below(40);
    if (odd == 0) {
      text += "line without a dash\r\n";
      continue;
    }
    if (odd == 1) length = 2;
    if (odd == 2) length = 10;
    std::string word;
    for (int j = 0; j < length; ++j) word += alphabet[below(alphabetSize)];
    // The clue carries extra spaces before and after it, with the line number making each clue
    // distinct.
    text += word + " -  clue " + std::to_string(i) + "  \r\n";
  }
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, text);
  return dictionary;
}

std::unique_ptr<CrosswordState> EmptyState() {
  auto state = std::make_unique<CrosswordState>();
  ClearCrosswordState(*state);
  state->GridSize = kStandardGridSize;
  return state;
}

// Column-major numbering: column 2, row 3 in a 20-wide grid is 43. Down steps by 1 and Across by
// gridSize.
int32_t Cell(int column, int row, int gridSize) { return column * gridSize + row; }

std::vector<int32_t> Down(int column, int row, int length, int gridSize) {
  std::vector<int32_t> cells;
  for (int i = 0; i < length; ++i) cells.push_back(Cell(column, row + i, gridSize));
  return cells;
}

std::vector<int32_t> Across(int column, int row, int length, int gridSize) {
  std::vector<int32_t> cells;
  for (int i = 0; i < length; ++i) cells.push_back(Cell(column + i, row, gridSize));
  return cells;
}

namespace {

void FillTable(LayoutTable& table, const std::vector<std::vector<int32_t>>& rows) {
  // Rows past rows.size() stay −1 throughout, as do the cells past each given row's end.
  for (auto& row : table) row.fill(-1);
  for (size_t r = 0; r < rows.size(); ++r) std::copy(rows[r].begin(), rows[r].end(), table[r].begin());
}

std::vector<std::vector<int32_t>> SlotCellLists(const CrosswordState& state) {
  std::vector<std::vector<int32_t>> slots;
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    // Only the first Length cells are taken, with Length clamped to the range 0 to kLayoutColumns.
    slots.emplace_back(slot.Cells.begin(), slot.Cells.begin() + std::clamp(slot.Length, 0, kLayoutColumns));
  }
  return slots;
}

std::vector<std::string> LayoutFaults(const CrosswordState& state) {
  std::vector<std::string> faults;
  const auto slots = SlotCellLists(state);
  const int size = state.GridSize;
  std::map<int32_t, int> slotsPerCell;
  for (size_t s = 0; s < slots.size(); ++s) {
    const auto& cells = slots[s];
    const std::string name = "slot " + std::to_string(s);
    if (cells.size() < 3 || cells.size() > 9) faults.push_back(name + " has " + std::to_string(cells.size()) + " cells");
    if (cells.size() >= 2) {
      // The step of the first two cells decides the direction: 1 is down a column and size is
      // across.
      const int32_t step = cells[1] - cells[0];
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] < 0 || cells[i] >= size * size) faults.push_back(name + " leaves the grid");
        if (i > 0 && cells[i] - cells[i - 1] != step) faults.push_back(name + " is not straight");
      }
      // A down run must stay in one column (cell / size): with size 20, cells 18, 19, 20 give
      // columns 0 and 1, so the run wrapped past the bottom.
      if (step == 1 && cells.back() / size != cells.front() / size) faults.push_back(name + " passes the bottom");
      if (step != 1 && step != size) faults.push_back(name + " has step " + std::to_string(step));
    }
    for (int32_t c : cells) ++slotsPerCell[c];
  }
  for (const auto& [cell, count] : slotsPerCell) {
    if (count > 2) faults.push_back("cell " + std::to_string(cell) + " lies in " + std::to_string(count) + " slots");
  }
  for (size_t s = 0; s < slots.size(); ++s) {
    // A crossing cell is one used by more than one slot. operator[] only reads keys that were
    // already counted above.
    const int crossing = static_cast<int>(
        std::count_if(slots[s].begin(), slots[s].end(), [&](int32_t c) { return slotsPerCell[c] > 1; }));
    if (crossing > 3) faults.push_back("slot " + std::to_string(s) + " has " + std::to_string(crossing) + " crossings");
    for (size_t t = s + 1; t < slots.size(); ++t) {
      const auto shared = std::count_if(slots[s].begin(), slots[s].end(), [&](int32_t c) {
        return std::find(slots[t].begin(), slots[t].end(), c) != slots[t].end();
      });
      // Two slots sharing more than one cell would overlap along a line.
      if (shared > 1) faults.push_back("slots " + std::to_string(s) + " and " + std::to_string(t) + " share " +
                                       std::to_string(shared) + " cells");
    }
  }
  // Connected in order of acceptance: each accepted row after the first
  // shares a cell with an earlier one.
  for (int r = 1; r < state.SlotCount; ++r) {
    bool crossesEarlier = false;
    // This check reads LayoutCells, the rows in order of acceptance, not the Slots records used
    // above; −1 padding is skipped.
    for (int32_t c : state.LayoutCells[r]) {
      if (c == -1) continue;
      for (int q = 0; q < r; ++q) {
        crossesEarlier = crossesEarlier ||
                         std::find(state.LayoutCells[q].begin(), state.LayoutCells[q].end(), c) != state.LayoutCells[q].end();
      }
    }
    if (!crossesEarlier) faults.push_back("accepted slot " + std::to_string(r) + " crosses no earlier slot");
  }
  return faults;
}

}  // namespace

void SetLayoutRows(CrosswordState& state, const std::vector<std::vector<int32_t>>& rows) {
  FillTable(state.LayoutCells, rows);
  // The slot count equals the number of rows given.
  state.SlotCount = static_cast<int32_t>(rows.size());
}

void SetSlots(CrosswordState& state, const std::vector<std::vector<int32_t>>& slots) {
  SetLayoutRows(state, slots);
  FillTable(state.SlotCells, slots);
  // RecordSlots runs only after both tables are filled.
  RecordSlots(state);
}

std::vector<std::string> FinishedCrosswordFaults(const CrosswordState& state) {
  std::vector<std::string> faults = LayoutFaults(state);
  std::set<int32_t> covered;
  std::set<Bytes> words;
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    const std::string name = "slot " + std::to_string(s);
    if (!slot.Filled) faults.push_back(name + " is not filled");
    if (static_cast<int>(slot.Word.size()) != slot.Length) faults.push_back(name + ": word length differs");
    // A word seen in an earlier slot fails the insert into the set.
    if (!words.insert(slot.Word).second) faults.push_back(name + " repeats the word " + Utf8(slot.Word));
    // Bounded by both Length and the word's size, so a word of the wrong length is reported above
    // without being read past its end.
    for (int i = 0; i < slot.Length && i < static_cast<int>(slot.Word.size()); ++i) {
      const int32_t c = slot.Cells[i];
      covered.insert(c);
      // Each cell holds a byte string that must be exactly the slot's one-byte letter.
      if (state.CellLetters[c] != Bytes(1, slot.Word[i])) faults.push_back(name + ": cell letter differs");
      if (slot.Letters[i] != slot.Word[i]) faults.push_back(name + ": Letters differ");
    }
  }
  for (int c = 0; c < kStoredCells; ++c) {
    // Every stored cell that no word covers must be empty.
    if (!covered.count(c) && !state.CellLetters[c].empty()) faults.push_back("cell " + std::to_string(c) + " outside the words has a letter");
  }
  return faults;
}

std::vector<std::string> PartialFillFaults(const CrosswordState& state) {
  std::vector<std::string> faults;
  int filled = 0;
  while (filled < state.SlotCount && state.Slots[filled].Filled) ++filled;
  for (int s = filled; s < state.SlotCount; ++s) {
    // Any filled slot after the first empty one is a fault.
    if (state.Slots[s].Filled) faults.push_back("slot " + std::to_string(s) + " is filled after an empty slot");
  }
  std::set<int32_t> covered;
  for (int s = 0; s < filled; ++s) {
    const Slot& slot = state.Slots[s];
    for (int i = 0; i < slot.Length; ++i) {
      covered.insert(slot.Cells[i]);
      if (state.CellLetters[slot.Cells[i]] != Bytes(1, slot.Word[i])) faults.push_back("slot " + std::to_string(s) + ": cell letter differs");
    }
  }
  for (int c = 0; c < kStoredCells; ++c) {
    // count gives 0 or 1 and is compared with whether the cell holds a letter, so this catches a
    // letter in an uncovered cell and also a covered cell left empty.
    if (covered.count(c) != !state.CellLetters[c].empty()) faults.push_back("cell " + std::to_string(c) + " letter without a filled slot, or the reverse");
  }
  return faults;
}

}  // namespace zoreslov::testing
