#include "core/solving.h"

#include <algorithm>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

bool InGrid(const CrosswordState& state, int32_t cell) {
  return cell >= 0 && cell < state.GridSize * state.GridSize && cell < kCellCapacity;
}

}  // namespace

Bytes EnterAnswer(CrosswordState& state, int slot, std::string_view answer) {
  const Bytes normalised = NormalisedAnswer(answer);
  const Slot& s = state.Slots[slot];
  const int length = std::min<int32_t>(s.Length, kSlotPositions);
  for (int j = 0; j < length; ++j) {
    const int32_t cell = s.Cells[j];
    if (!InGrid(state, cell)) continue;
    state.EnteredLetters[cell] = j < static_cast<int>(normalised.size()) ? Bytes(1, normalised[j]) : Bytes(" ");
  }
  return normalised;
}

Bytes CheckAnswer(const CrosswordState& state, int slot, std::string_view answer, std::string_view currentMark) {
  const std::string_view trimmed = TrimBytes(answer);
  if (UpperCp1251(trimmed) == state.Slots[slot].Word) return trimmed.empty() ? Bytes() : Bytes(kMarkRight);
  if (!trimmed.empty()) return Bytes(kMarkWrong);
  return Bytes(currentMark);
}

Bytes RevealWord(CrosswordState& state, int slot) {
  const Slot& s = state.Slots[slot];
  const Bytes word = NormalisedAnswer(s.Word);
  const int length = std::min<int>(static_cast<int>(word.size()), kSlotPositions);
  for (int j = 0; j < length; ++j) {
    const int32_t cell = s.Cells[j];
    if (InGrid(state, cell)) state.EnteredLetters[cell] = Bytes(1, word[j]);
  }
  return word;
}

Bytes AnswerFromCells(const CrosswordState& state, int slot) {
  const Slot& s = state.Slots[slot];
  const int length = std::min<int32_t>(s.Length, kSlotPositions);
  Bytes answer;
  for (int j = 0; j < length; ++j) {
    const int32_t cell = s.Cells[j];
    if (!InGrid(state, cell)) return {};
    const Bytes& letter = state.EnteredLetters[cell];
    if (letter.size() != 1 || static_cast<unsigned char>(letter[0]) <= 32) return {};
    answer += letter;
  }
  return answer;
}

}  // namespace zoreslov
