// Answer entry, the answer check and the hint, on the crossword state. The
// solving window holds the answer and mark texts of its grid and passes them
// in; these functions decide what the texts and EnteredLetters become.
#pragma once

#include <string_view>
#include <vector>

#include "core/crossword_state.h"

namespace zoreslov {

inline constexpr const char* kMarkRight = "+";
inline constexpr const char* kMarkWrong = "?";

// Normalises the typed answer (upper-cased by Windows-1251, trimmed), writes
// its first Length characters into EnteredLetters of the slot's cells (a blank
// where the answer is shorter; cells outside the grid are skipped) and returns
// the normalised answer for the answer cell.
Bytes EnterAnswer(CrosswordState& state, int slot, std::string_view answer);

// The mark the row gets: "+" when the normalised answer equals the slot's word
// (empty when both are empty), "?" when a non-empty answer differs, and the
// current mark unchanged when the answer is empty.
Bytes CheckAnswer(const CrosswordState& state, int slot, std::string_view answer, std::string_view currentMark);

// Writes the slot's word into EnteredLetters of its cells and returns it
// (upper-cased and trimmed) as the new answer text.
Bytes RevealWord(CrosswordState& state, int slot);

// The slots through a cell, by direction; -1 where none passes.
struct SlotsAtCell {
  int across = -1;
  int down = -1;
};
SlotsAtCell SlotsThroughCell(const CrosswordState& state, int cell);

// The slot a click on `cell` selects: its across word, or its down word when
// it has none. Clicking again on `previousCell` while `currentSlot` runs
// through it switches to the crossing word. -1 for a cell of no word.
int SlotForClick(const CrosswordState& state, int cell, int previousCell, int currentSlot);

// Every row's mark as CheckAnswer gives it; `answers` and `marks` hold one
// text per row (missing ones read as empty).
std::vector<Bytes> CheckAllAnswers(const CrosswordState& state, const std::vector<Bytes>& answers,
                                   const std::vector<Bytes>& marks);

// True when there is at least one word and every row's answer, normalised,
// is its slot's word.
bool AllAnswersRight(const CrosswordState& state, const std::vector<Bytes>& answers);

struct RevealedLetter {
  bool revealed = false;  // false when every cell of the word already held its letter
  Bytes answer;           // the row's new answer
};

// Writes the slot's letter into its first cell j that is empty or holds
// another letter. The row's new answer is the word up to and including
// position j, then what the typed answer had after it; the whole word when
// no cell needed a letter.
RevealedLetter RevealLetter(CrosswordState& state, int slot, std::string_view answer);

// The answer a row shows when a crossword is opened with its letters: the
// letters of the slot's cells when every one of them holds a letter (not
// empty, not a blank), else empty.
Bytes AnswerFromCells(const CrosswordState& state, int slot);

}  // namespace zoreslov
