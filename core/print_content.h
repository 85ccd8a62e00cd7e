// What a printed page shows of the crossword: the crossword as on screen, a
// clean copy for someone else to solve, or the answer key. Each is the same
// page drawn from a variant of the state, so one page drawing serves all three.
#pragma once

#include <optional>
#include <string_view>

#include "core/crossword_state.h"

namespace zoreslov {

enum class PrintContent {
  Screen,   // the entered letters and the selected word, as in the solving window
  Clean,    // empty cells, no word selected
  Answers,  // every cell's letter, no word selected
};

// A copy of the state whose EnteredLetters are those the content shows.
CrosswordState StateForPrintContent(const CrosswordState& state, PrintContent content);

// The word shown selected: `selectedSlot` as on screen, none (-1) otherwise.
int SelectedSlotForPrintContent(PrintContent content, int selectedSlot);

// "screen", "clean" or "answers"; nothing for any other name.
std::optional<PrintContent> ParsePrintContent(std::string_view name);

}  // namespace zoreslov
