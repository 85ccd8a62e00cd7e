// The search behind a themed crossword: the densest layout of a person's own
// words on the working grid, each word crossing another, no two words side by
// side except where they cross. A beam search builds layouts a word at a time
// and keeps the most crossed ones; a large-neighbourhood search then takes the
// best apart a few words at a time and lays them again. The work is counted in
// steps (one place of a word looked at), never in time, so that a seed gives
// the same crossword on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/random_source.h"

namespace zoreslov {

inline constexpr int kMaxThemedWords = 60;

// The default budget is this many steps for each word to place: about a
// second for 20 words on the machine it was measured on (bench/themed_bench.sh).
inline constexpr int64_t kThemedStepsPerWord = 1'500'000;

struct ThemedWordPlacement {
  int32_t word = 0;  // index into the words given
  int32_t row = 0;   // of the first letter
  int32_t column = 0;
  bool horizontal = false;
};

struct ThemedPlan {
  std::vector<ThemedWordPlacement> words;
  int32_t crossings = 0;  // cells shared by two words
  int32_t width = 0;      // bounding box of the letters, in cells
  int32_t height = 0;
  int32_t gridSize = 0;   // the square grid the layout is laid in the middle of
  int64_t steps = 0;      // the search's steps spent
};

// How far a search has got, told to its caller every few thousand steps.
struct ThemedProgress {
  int64_t steps = 0;         // spent so far
  int64_t budget = 0;        // the most it will spend
  int64_t layouts = 0;       // layouts looked at so far
  int32_t improvements = 0;  // times a better layout was found
  int32_t words = 0;         // of the best layout so far
  int32_t crossings = 0;
};

// The best layout found within about `steps` steps (the search stops once they
// are spent, or earlier when nothing has improved for a while) of up to
// `wanted` of the words (Windows-1251 letters, no zero byte, distinct, 2 …
// gridSize letters, at most kMaxThemedWords) on a gridSize × gridSize grid:
// most words, then most crossings, then the smallest bounding box, laid in the
// middle of the grid. Every placed word crosses another and the layout is in
// one piece. `keepGoing` (optional) hears the progress every few thousand
// steps; false stops the search at once with the best layout so far.
ThemedPlan PlanThemedCrossword(const std::vector<std::string_view>& words, int gridSize, int wanted, int64_t steps,
                               RandomSource& random, const std::function<bool(const ThemedProgress&)>& keepGoing);

// The grid that grows with the list: the layout of up to `wanted` words on the
// smallest square grid from `smallestGrid` up to `largestGrid` (at most
// kMaxGridSize) that takes as many words as any of those sizes does. Short
// searches on a few sizes find that grid; the rest of the `steps` goes to the
// search on it. Of all layouts found the best is kept: most words, then the
// smaller grid, then most crossings, then the smaller bounding box. The grid
// is never smaller than the longest word. The progress told to `keepGoing`
// counts the steps and layouts of all the searches together.
ThemedPlan PlanGrowingThemedCrossword(const std::vector<std::string_view>& words, int smallestGrid, int largestGrid,
                                      int wanted, int64_t steps, RandomSource& random,
                                      const std::function<bool(const ThemedProgress&)>& keepGoing);

}  // namespace zoreslov
