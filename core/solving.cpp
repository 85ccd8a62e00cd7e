#include "core/solving.h"

#include <algorithm>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

bool InGrid(const CrosswordState& state, int32_t cell) {
  return cell >= 0 && cell < state.GridSize * state.GridSize && cell < kCellCapacity;
}

int SlotLength(const Slot& slot) { return std::clamp<int32_t>(slot.Length, 0, kSlotPositions); }

bool HasCell(const CrosswordState& state, int slot, int cell) {
  const Slot& s = state.Slots[slot];
  return std::find(s.Cells.begin(), s.Cells.begin() + SlotLength(s), cell) != s.Cells.begin() + SlotLength(s);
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

SlotsAtCell SlotsThroughCell(const CrosswordState& state, int cell) {
  SlotsAtCell found;
  if (!InGrid(state, cell)) return found;
  const int slotCount = std::clamp<int32_t>(state.SlotCount, 0, kSlotCapacity);
  for (int s = 0; s < slotCount; ++s) {
    if (SlotLength(state.Slots[s]) == 0 || !HasCell(state, s, cell)) continue;
    int& direction = IsHorizontal(state, s) ? found.across : found.down;
    if (direction < 0) direction = s;
  }
  return found;
}

int SlotForClick(const CrosswordState& state, int cell, int previousCell, int currentSlot) {
  const SlotsAtCell slots = SlotsThroughCell(state, cell);
  const int first = slots.across >= 0 ? slots.across : slots.down;
  if (cell != previousCell) return first;
  if (currentSlot == slots.across && slots.down >= 0) return slots.down;
  if (currentSlot == slots.down && slots.across >= 0) return slots.across;
  return first;
}

std::vector<Bytes> CheckAllAnswers(const CrosswordState& state, const std::vector<Bytes>& answers,
                                   const std::vector<Bytes>& marks) {
  const int slotCount = std::clamp<int32_t>(state.SlotCount, 0, kSlotCapacity);
  std::vector<Bytes> checked(slotCount);
  for (int r = 0; r < slotCount; ++r) {
    const std::string_view answer = r < int(answers.size()) ? std::string_view(answers[r]) : std::string_view();
    const std::string_view mark = r < int(marks.size()) ? std::string_view(marks[r]) : std::string_view();
    checked[r] = CheckAnswer(state, r, answer, mark);
  }
  return checked;
}

bool AllAnswersRight(const CrosswordState& state, const std::vector<Bytes>& answers) {
  const int slotCount = std::clamp<int32_t>(state.SlotCount, 0, kSlotCapacity);
  if (slotCount == 0 || int(answers.size()) < slotCount) return false;
  for (int r = 0; r < slotCount; ++r) {
    const Bytes answer = NormalisedAnswer(answers[r]);
    if (answer.empty() || answer != state.Slots[r].Word) return false;
  }
  return true;
}

RevealedLetter RevealLetter(CrosswordState& state, int slot, std::string_view answer) {
  const Slot& s = state.Slots[slot];
  const Bytes word = NormalisedAnswer(s.Word);
  const int length = std::min<int>({SlotLength(s), int(word.size())});
  RevealedLetter result;
  int j = 0;
  for (; j < length; ++j) {
    const int32_t cell = s.Cells[j];
    if (!InGrid(state, cell) || state.EnteredLetters[cell] == Bytes(1, word[j])) continue;
    state.EnteredLetters[cell] = Bytes(1, word[j]);
    result.revealed = true;
    break;
  }
  if (!result.revealed) {
    result.answer = word;
    return result;
  }
  // The letters before j are right in the picture; the typed rest is kept so
  // that a single wrong letter is mended in place.
  const Bytes typed = NormalisedAnswer(answer);
  result.answer = word.substr(0, j + 1) + (int(typed.size()) > j + 1 ? typed.substr(j + 1) : Bytes());
  return result;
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
