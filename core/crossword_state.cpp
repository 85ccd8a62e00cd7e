/*
 * Resets the stored part of the crossword state, normalises titles and tells a slot's direction
 * from the step between its first two cells.
 */
#include "core/crossword_state.h"

#include "core/cp1251.h"

namespace zoreslov {

void ClearCrosswordState(CrosswordState& state) {
  state.GridSize = 0;
  state.SlotCount = 0;
  state.Title.clear();
  for (int s = 0; s < kStoredSlots; ++s) {
    Slot& slot = state.Slots[s];
    slot.Word.clear();
    slot.Letters.fill(0);
    slot.Cells.fill(0);
    slot.Length = 0;
    slot.Reserved1 = 0;
    slot.Reserved2 = 0;
    slot.Filled = false;
  }
  for (int c = 0; c < kStoredCells; ++c) {
    state.CellLetters[c].clear();
    state.EnteredLetters[c].clear();
  }
}

Bytes NormalisedTitle(std::string_view title) {
  Bytes out(title);
  for (char& c : out) {
    // Control bytes become blanks before trimming, so a CR LF at either end is trimmed and one
    // inside becomes inner spaces.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  out = Bytes(TrimBytes(out));
  // The cut is trimmed again, so a cut that lands after a blank leaves no trailing space and the
  // title may end up shorter than the limit.
  if (out.size() > static_cast<size_t>(kMaxTitleBytes)) out = Bytes(TrimBytes(out.substr(0, kMaxTitleBytes)));
  return out;
}

// Example with GridSize 20: cells 45 and 65 give 65 − 45 + 3 = 23 > 20, which is horizontal; cells
// 45 and 46 give 4, which is vertical.
bool IsHorizontal(const CrosswordState& state, int slot) {
  const Slot& s = state.Slots[slot];
  // In 64 bits: a slot read from a file may hold any cell number after its word.
  return int64_t{s.Cells[1]} - s.Cells[0] + 3 > state.GridSize;
}

}  // namespace zoreslov
