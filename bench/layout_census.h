// What a reader sees of a crossword's layout, read off its slots' cells alone
// (not from the layout tables the generator keeps): squares shared by two
// words of one direction, squares of different words side by side without
// crossing there, and how many words each word crosses. The benchmark counts
// these over many crosswords; the tests hold the newspaper layout to them.
#pragma once

#include <cstdint>

#include "core/crossword_state.h"

namespace zoreslov {

struct LayoutCensus {
  int32_t words = 0;
  int32_t sharedInLine = 0;     // squares lying in two words of one direction
  int32_t touching = 0;         // pairs of neighbouring squares not consecutive in one word
  int32_t crossedOnce = 0;      // words crossing at most one other
  int32_t longCrossedOnce = 0;  // ... of them, words of 6 letters or more
};

// The census of slots 0 … SlotCount − 1 (Cells and Length) on the GridSize grid.
LayoutCensus TakeLayoutCensus(const CrosswordState& state);

}  // namespace zoreslov
