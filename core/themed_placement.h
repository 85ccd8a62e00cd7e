// Themed placement: a short list of the person's own words (5 to 60) laid on
// the working grid the way a printed themed crossword looks. Every placed
// word crosses at least one other, and two words never touch except where
// they cross: any two letter cells side by side are consecutive letters of
// one word. Each attempt shuffles the words and grows the crossword greedily,
// always taking the placement with the most crossings (longer words and a
// smaller grid weighing in by an attempt's own random weights); the best
// attempt wins: most words, then most crossings, then the smallest bounding
// box. The result is written into the crossword state as any generated
// crossword is (slots ranked longest first, cells numbered column × GridSize
// + row), so every reader of the state takes it as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"
#include "core/random_source.h"

namespace zoreslov {

inline constexpr int kMaxThemedWords = 60;
inline constexpr int kThemedAttempts = 6;

struct ThemedWordPlacement {
  int32_t word = 0;  // index into the words given
  int32_t row = 0;   // of the first letter
  int32_t column = 0;
  bool horizontal = false;
};

struct ThemedPlan {
  std::vector<ThemedWordPlacement> words;  // in the order placed
  int32_t crossings = 0;                   // cells shared by two words
  int32_t width = 0;                       // bounding box of the letters, in cells
  int32_t height = 0;
};

// The best of `attempts` greedy attempts at placing up to `wanted` of the
// words (Windows-1251, distinct, 2 … gridSize letters) on a gridSize × gridSize
// grid. `keepGoing` is asked before every attempt; false stops the search
// with the best plan so far. `attemptDone` (optional) hears the number of
// words each attempt placed.
ThemedPlan PlanThemedCrossword(const std::vector<std::string_view>& words, int gridSize, int wanted, int attempts,
                               RandomSource& random, const std::function<bool()>& keepGoing,
                               const std::function<void(int)>& attemptDone = {});

struct ThemedOutcome {
  GenerationResult result;
  int32_t asked = 0;               // the word count asked for
  int32_t usable = 0;              // distinct words of the list that fit the grid
  std::vector<int32_t> unplaced;   // dictionary entries of usable words left out, when fewer than
                                   // min(asked, usable) words were placed
  std::string notice;              // Russian, UTF-8: the list is shorter than the count asked for
};

// A whole themed run on the words of `dictionary`: resets VariantCounter and
// InterruptRequested, seeds `random`, plans (each attempt counts in
// VariantCounter and lets the hooks run) and writes the crossword into the
// state with its clues. Finished with at least two words placed; Failed with
// a message when the list has fewer than two usable words or no two of them
// share a letter; Interrupted when InterruptRequested was set (the state then
// holds the best crossword found so far, or is left as it was).
// Needs GridSize 1 … kMaxGridSize. `attempts` other than the default is for
// measuring what more search would give.
ThemedOutcome RunThemedPlacement(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                 uint32_t seed, int wordCount, const GenerationHooks& hooks,
                                 int attempts = kThemedAttempts);

// Writes a plan into the state: SlotCount, LayoutCells (in the order placed),
// SlotCells and the slots (ranked as the layout ranks them: longer first,
// then more crossings, then earlier), words, letters, clues, Coverage,
// CrossingSlot and CellLetters; EnteredLetters emptied.
void WriteThemedCrossword(CrosswordState& state, const Dictionary& dictionary, const std::vector<int32_t>& entries,
                          const ThemedPlan& plan);

}  // namespace zoreslov
