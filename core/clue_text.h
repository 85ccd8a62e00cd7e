// The clue texts of a crossword: the numbered clue line of every word, the
// selected-word text under the picture, the two headed print lists and the
// shape of the answer grid. Text logic only; the windows show what it returns.
#pragma once

#include <array>
#include <vector>

#include "core/crossword_state.h"

namespace zoreslov {

inline constexpr const char* kAcrossHeadingUtf8 = "По горизонтали:";
inline constexpr const char* kDownHeadingUtf8 = "По вертикали:";

// "n. clue (K буквы);" for K ≤ 4, "n. clue (K букв);" for K ≥ 5 (Windows-1251).
Bytes ComposeClueLine(const CrosswordState& state, int slot);

// The clue line without its number and final ";": "clue (K буквы)".
Bytes ClueWithLength(const CrosswordState& state, int slot);

// ClueLines[s + 1] = clue line of slot s, for every slot; nothing else changes.
void ComposeClueLines(CrosswordState& state);

// Heading of the slot's direction, an empty line, its entry of ClueLines.
std::vector<Bytes> SelectedWordText(const CrosswordState& state, int slot);

// "По горизонтали:", "", across lines, "", "По вертикали:", "", down lines,
// taken from ClueLines: SlotCount + 5 lines, none empty after the last clue.
std::vector<Bytes> ComposePrintList(const CrosswordState& state);

// Heading of a slot's direction (Windows-1251).
Bytes DirectionHeading(const CrosswordState& state, int slot);

struct AnswerGridShape {
  int rowCount = 0;
  std::array<int, 3> columnWidths{30, 180, 20};  // number, answer, mark
  std::vector<Bytes> numbers;                    // row r shows r + 1
};

AnswerGridShape AnswerGridSetup(const CrosswordState& state);

}  // namespace zoreslov
