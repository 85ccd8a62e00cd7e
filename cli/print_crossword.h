// The text form of a crossword that the tool prints: the filled cells cropped
// to the words, one line per grid row with "." for background, an empty line,
// then the print list with its two headings. UTF-8 on stdout.
#pragma once

#include "core/crossword_state.h"

namespace zoreslov::cli {

// Composes ClueLines first, as drawing the crossword would.
void PrintCrossword(CrosswordState& state);

// A sheet for someone who solves the crossword from text alone, without a
// letter of the answers: the grid's squares ("#" outside the words, "." a
// square of a word), where each word begins (row and column, from 1), the
// clues of both directions with their lengths, and which letters crossing
// words share.
void PrintSolverSheet(const CrosswordState& state);

// The answers by number and direction, to check a solver's sheet.
void PrintAnswers(const CrosswordState& state);

}  // namespace zoreslov::cli
