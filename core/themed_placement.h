// Themed placement: a short list of the person's own words (5 to 60) laid on
// the working grid the way a printed themed crossword looks. Every placed
// word crosses at least one other, and two words never touch except where
// they cross: any two letter cells side by side are consecutive letters of
// one word. The layout comes from the search of core/themed_search.h: most
// words, then most crossings, then the smallest bounding box. The result is
// written into the crossword state as any generated crossword is (slots ranked
// longest first, cells numbered column × GridSize + row), so every reader of
// the state takes it as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"
#include "core/random_source.h"
#include "core/themed_search.h"

namespace zoreslov {

// The sizes a themed crossword's square grid may take, 1 … kMaxGridSize.
struct ThemedGrids {
  int smallest = kStandardGridSize;
  int largest = kMaxGridSize;
};

struct ThemedOutcome {
  GenerationResult result;
  int32_t asked = 0;               // the word count asked for
  int32_t usable = 0;              // distinct words of the list that fit the grid
  int64_t steps = 0;               // the search's steps spent
  int32_t placed = 0;              // words of the crossword written into the state; 0: the state is as it was
  std::vector<int32_t> unplaced;   // dictionary entries of usable words left out, when fewer than
                                   // min(asked, usable) words were placed
  std::string notice;              // Russian, UTF-8: the list is shorter than the count asked for
};

// A whole themed run on the words of `dictionary`: resets VariantCounter and
// InterruptRequested, seeds `random`, searches and writes the crossword into
// the state with its clues. The search spends at most `effort` times the
// default budget, kThemedStepsPerWord for each word to place (a list of more
// than kMaxThemedWords gives it a sample of that many, drawn by the seed).
// While it searches, VariantCounter grows by the layouts looked at, the depth
// gauge (backtrackDepth) shows how much of the budget is spent, and the hooks
// run every few thousand steps. Finished with at least two words placed;
// Failed with a message when the list has fewer than two usable words or no
// two of them share a letter; Interrupted when InterruptRequested was set (the
// state then holds the best crossword found so far, `placed` words with the
// left-out ones in `unplaced`, or is left as it was when `placed` is 0).
// The grid grows with the list: the crossword is laid on the smallest square
// grid of `grids` that takes as many words as any of its sizes, and GridSize
// becomes that size (the GridSize the state had plays no part).
ThemedOutcome RunThemedPlacement(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                 uint32_t seed, int wordCount, const GenerationHooks& hooks, double effort = 1.0,
                                 ThemedGrids grids = {});

// Writes a plan into the state: SlotCount, LayoutCells (in the order placed),
// SlotCells and the slots (ranked as the layout ranks them: longer first,
// then more crossings, then earlier), words, letters, clues, Coverage,
// CrossingSlot and CellLetters; EnteredLetters emptied.
void WriteThemedCrossword(CrosswordState& state, const Dictionary& dictionary, const std::vector<int32_t>& entries,
                          const ThemedPlan& plan);

}  // namespace zoreslov
