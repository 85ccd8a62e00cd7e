/*
 * Builds the Windows-1251 clue texts from the slots of a crossword state. ComposeClueLines stores
 * one numbered line per slot in ClueLines, shifted by one. The selected-word text and the print
 * list read those stored lines instead of composing them again, so ComposeClueLines has to run
 * after clues change. Headings are converted from UTF-8 once and kept in function statics.
 */
#include "core/clue_text.h"

#include <algorithm>
#include <string>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

const Bytes& Across() {
  static const Bytes text = Utf8ToCp1251(kAcrossHeadingUtf8);
  return text;
}

const Bytes& Down() {
  static const Bytes text = Utf8ToCp1251(kDownHeadingUtf8);
  return text;
}

const Bytes& EndingUpToFour() {
  static const Bytes text = Utf8ToCp1251(" буквы);");
  return text;
}

const Bytes& EndingFiveAndMore() {
  static const Bytes text = Utf8ToCp1251(" букв);");
  return text;
}

}  // namespace

Bytes ComposeClueLine(const CrosswordState& state, int slot) {
  const Slot& s = state.Slots[slot];
  Bytes line = std::to_string(slot + 1);
  line += ". ";
  line += s.Clue;
  line += " (";
  line += std::to_string(s.Length);
  line += s.Length <= 4 ? EndingUpToFour() : EndingFiveAndMore();
  return line;
}

Bytes ClueWithLength(const CrosswordState& state, int slot) {
  const Bytes line = ComposeClueLine(state, slot);
  // Example: from "3. Река (4 буквы);" the text after the first ". ", minus the last byte, gives
  // "Река (4 буквы)"; because find takes the first occurrence, a ". " inside the clue stays in the
  // result.
  const size_t start = line.find(". ") + 2;
  return line.substr(start, line.size() - start - 1);
}

void ComposeClueLines(CrosswordState& state) {
  // Slots past index 98 get no line: ClueLines holds 100 entries and entry 0 stays unused.
  for (int s = 0; s < state.SlotCount && s + 1 < kClueLineCapacity; ++s) {
    state.ClueLines[s + 1] = ComposeClueLine(state, s);
  }
}

Bytes DirectionHeading(const CrosswordState& state, int slot) {
  return IsHorizontal(state, slot) ? Across() : Down();
}

std::vector<Bytes> SelectedWordText(const CrosswordState& state, int slot) {
  return {DirectionHeading(state, slot), Bytes(), state.ClueLines[slot + 1]};
}

std::vector<Bytes> ComposePrintList(const CrosswordState& state) {
  // The same cap as ComposeClueLines, so only lines that were stored are read.
  const int count = std::min(state.SlotCount, kClueLineCapacity - 1);
  std::vector<Bytes> list;
  list.reserve(count + 6);
  list.push_back(Across());
  list.emplace_back();
  for (int s = 0; s < count; ++s) {
    if (IsHorizontal(state, s)) list.push_back(state.ClueLines[s + 1]);
  }
  list.emplace_back();
  list.push_back(Down());
  list.emplace_back();
  for (int s = 0; s < count; ++s) {
    if (!IsHorizontal(state, s)) list.push_back(state.ClueLines[s + 1]);
  }
  return list;
}

AnswerGridShape AnswerGridSetup(const CrosswordState& state) {
  AnswerGridShape shape;
  shape.rowCount = state.SlotCount;
  shape.numbers.reserve(state.SlotCount);
  for (int r = 0; r < state.SlotCount; ++r) shape.numbers.push_back(std::to_string(r + 1));
  return shape;
}

}  // namespace zoreslov
