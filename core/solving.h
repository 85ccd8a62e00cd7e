// Answer entry, the answer check and the hint, on the crossword state. The
// solving window holds the answer and mark texts of its grid and passes them
// in; these functions decide what the texts and EnteredLetters become.
#pragma once

#include <string_view>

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

// The answer a row shows when a crossword is opened with its letters: the
// letters of the slot's cells when every one of them holds a letter (not
// empty, not a blank), else empty.
Bytes AnswerFromCells(const CrosswordState& state, int slot);

}  // namespace zoreslov
