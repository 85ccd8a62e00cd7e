// Arbitrary bytes into the ipuz reader. Besides the sanitizers' checks: an
// accepted file must give a crossword within the data model's limits whose
// words lie on their letters, and writing it as ipuz and reading that back
// must give the same crossword again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/crossword_state.h"
#include "persistence/ipuz_format.h"

namespace {

using namespace zoreslov;

bool WithinLimits(const CrosswordState& state) {
  if (state.GridSize < 1 || state.GridSize > kMaxGridSize) return false;
  if (state.SlotCount < 1 || state.SlotCount >= kClueLineCapacity) return false;
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    if (slot.Length < 2 || slot.Length > kSlotPositions || int(slot.Word.size()) != slot.Length) return false;
    if (slot.Clue.empty() || !slot.Filled) return false;
    for (int j = 0; j < slot.Length; ++j) {
      const int32_t cell = slot.Cells[j];
      if (cell < 0 || cell >= state.GridSize * state.GridSize) return false;
      if (state.CellLetters[cell] != Bytes(1, slot.Word[j])) return false;
    }
  }
  return true;
}

bool SameCrossword(const CrosswordState& a, const CrosswordState& b) {
  if (a.GridSize != b.GridSize || a.SlotCount != b.SlotCount) return false;
  for (int s = 0; s < a.SlotCount; ++s) {
    const Slot& x = a.Slots[s];
    const Slot& y = b.Slots[s];
    if (x.Word != y.Word || x.Length != y.Length || x.Clue != y.Clue || x.Cells != y.Cells) return false;
  }
  for (int c = 0; c < kStoredCells; ++c) {
    if (a.CellLetters[c] != b.CellLetters[c] || a.EnteredLetters[c] != b.EnteredLetters[c]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto first = std::make_unique<CrosswordState>();
  static auto second = std::make_unique<CrosswordState>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (ParseIpuz(bytes, *first).refused) return 0;
  if (!WithinLimits(*first)) std::abort();
  if (ParseIpuz(ComposeIpuz(*first), *second).refused) std::abort();
  if (!SameCrossword(*first, *second)) std::abort();
  return 0;
}
