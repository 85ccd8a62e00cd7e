/*
 * Reads a crossword's layout from its slots alone, in three passes. The first records, per square,
 * how many across and down words cover it and whether a word continues right or down from it. The
 * second counts shared squares and touching neighbours. The third counts words with at most one
 * square that another word also covers. A grid size outside 1 to kMaxGridSize gives an all-zero
 * census.
 */
#include "bench/layout_census.h"

#include <vector>

namespace zoreslov {

LayoutCensus TakeLayoutCensus(const CrosswordState& state) {
  LayoutCensus census;
  const int g = state.GridSize;
  if (g < 1 || g > kMaxGridSize) return census;
  census.words = state.SlotCount;
  // Per square: the words on it across and down (a count, and whether one of
  // them continues to the next square in its direction).
  std::vector<int> across(size_t(g) * g, 0), down(size_t(g) * g, 0);
  std::vector<bool> joinsRight(size_t(g) * g, false), joinsBelow(size_t(g) * g, false);
  std::vector<int> wordsOn(size_t(g) * g, 0);
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    const bool horizontal = IsHorizontal(state, s);
    for (int i = 0; i < slot.Length; ++i) {
      const int32_t c = slot.Cells[i];
      if (c < 0 || c >= g * g) continue;
      ++(horizontal ? across : down)[c];
      ++wordsOn[c];
      if (i + 1 < slot.Length) (horizontal ? joinsRight : joinsBelow)[c] = true;
    }
  }
  for (int32_t c = 0; c < g * g; ++c) {
    census.sharedInLine += (across[c] > 1) + (down[c] > 1);
    if (wordsOn[c] == 0) continue;
    // Squares run down columns, so c + g is the square to the right and c + 1 the one below.
    const int column = c / g, row = c % g;
    if (column + 1 < g && wordsOn[c + g] > 0 && !joinsRight[c]) ++census.touching;
    if (row + 1 < g && wordsOn[c + 1] > 0 && !joinsBelow[c]) ++census.touching;
  }
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    int crossings = 0;
    for (int i = 0; i < slot.Length; ++i) {
      const int32_t c = slot.Cells[i];
      crossings += c >= 0 && c < g * g && wordsOn[c] > 1;
    }
    if (crossings <= 1) {
      ++census.crossedOnce;
      census.longCrossedOnce += slot.Length >= 6;
    }
  }
  return census;
}

}  // namespace zoreslov
