// Arbitrary bytes into the crossword file reader. Besides the sanitizers'
// checks: a file that is not a crossword is refused, an accepted file must
// meet the data model's limits, and writing the state it gave and reading
// that back must give the same state again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/crossword_state.h"
#include "persistence/crossword_format.h"

namespace {

using namespace zoreslov;

bool SameStoredParts(const CrosswordState& a, const CrosswordState& b) {
  if (a.GridSize != b.GridSize || a.SlotCount != b.SlotCount) return false;
  for (int s = 0; s < kStoredSlots; ++s) {
    const Slot& x = a.Slots[s];
    const Slot& y = b.Slots[s];
    if (x.Word != y.Word || x.Letters != y.Letters || x.Cells != y.Cells || x.Length != y.Length ||
        x.Reserved1 != y.Reserved1 || x.Reserved2 != y.Reserved2 || x.Filled != y.Filled || x.Clue != y.Clue) {
      return false;
    }
  }
  for (int c = 0; c < kStoredCells; ++c) {
    if (a.CellLetters[c] != b.CellLetters[c] || a.EnteredLetters[c] != b.EnteredLetters[c]) return false;
  }
  return true;
}

bool WithinLimits(const CrosswordState& state) {
  if (state.GridSize < 1 || state.GridSize > kMaxGridSize) return false;
  if (state.SlotCount < 0 || state.SlotCount >= kClueLineCapacity || state.SlotCount > kStoredSlots) return false;
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    if (slot.Length < 1 || slot.Length > kSlotPositions) return false;
    for (int j = 0; j < slot.Length; ++j) {
      if (slot.Cells[j] < 0 || slot.Cells[j] >= state.GridSize * state.GridSize) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto first = std::make_unique<CrosswordState>();
  static auto second = std::make_unique<CrosswordState>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PictureSize picture;
  const FormatProblem problem = ParseCrosswordFile(bytes, *first, picture);
  if (problem.notCrossword && !problem.refused) std::abort();
  if (problem.refused) return 0;
  if (!WithinLimits(*first)) std::abort();

  PictureSize again;
  if (ParseCrosswordFile(ComposeCrosswordFile(*first, picture), *second, again).refused) std::abort();
  if (!(again == picture) || !SameStoredParts(*first, *second)) std::abort();
  return 0;
}
