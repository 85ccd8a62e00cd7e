// The text form of a crossword that the tool prints: the filled cells cropped
// to the words, one line per grid row with "." for background, an empty line,
// then the print list with its two headings. UTF-8 on stdout.
#pragma once

#include "core/crossword_state.h"

namespace zoreslov::cli {

// Composes ClueLines first, as drawing the crossword would.
void PrintCrossword(CrosswordState& state);

}  // namespace zoreslov::cli
