// Comparisons of crossword states for the file tests: the parts a crossword
// file stores, and the whole state (to show that a refused file changed nothing).
#pragma once

#include <gtest/gtest.h>

#include "core/crossword_state.h"

namespace zoreslov::testing {

// Only the first kStoredSlots slots and the first kStoredCells cells are compared, each slot field
// by field, and the first difference found ends the check with a message naming it.
inline ::testing::AssertionResult StoredPartsEqual(const CrosswordState& a, const CrosswordState& b) {
  if (a.GridSize != b.GridSize) return ::testing::AssertionFailure() << "GridSize " << a.GridSize << " vs " << b.GridSize;
  if (a.SlotCount != b.SlotCount) return ::testing::AssertionFailure() << "SlotCount " << a.SlotCount << " vs " << b.SlotCount;
  if (a.Title != b.Title) return ::testing::AssertionFailure() << "Title differs";
  // The bound is kStoredSlots, not SlotCount, so slots past the count but inside the stored range
  // must match too.
  for (int s = 0; s < kStoredSlots; ++s) {
    const Slot& x = a.Slots[s];
    const Slot& y = b.Slots[s];
    if (x.Word != y.Word || x.Letters != y.Letters || x.Cells != y.Cells || x.Length != y.Length ||
        x.Reserved1 != y.Reserved1 || x.Reserved2 != y.Reserved2 || x.Filled != y.Filled || x.Clue != y.Clue) {
      return ::testing::AssertionFailure() << "slot " << s << " differs";
    }
  }
  for (int c = 0; c < kStoredCells; ++c) {
    if (a.CellLetters[c] != b.CellLetters[c]) return ::testing::AssertionFailure() << "CellLetters[" << c << "] differs";
    if (a.EnteredLetters[c] != b.EnteredLetters[c]) return ::testing::AssertionFailure() << "EnteredLetters[" << c << "] differs";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult WholeStatesEqual(const CrosswordState& a, const CrosswordState& b) {
  // The first result is used only as a condition, so the comparison is run again to return its
  // failure message.
  if (!StoredPartsEqual(a, b)) return StoredPartsEqual(a, b);
  // Whole arrays are compared next, so this catches slots past kStoredSlots and fields outside the
  // stored list. It is reached only once the stored prefix matched.
  if (a.Slots != b.Slots) return ::testing::AssertionFailure() << "slots differ outside the stored fields";
  if (a.LayoutCells != b.LayoutCells || a.SlotCells != b.SlotCells) return ::testing::AssertionFailure() << "layout tables differ";
  // Only cells past the stored prefix can differ here, since the first kStoredCells were already
  // checked.
  if (a.CellLetters != b.CellLetters || a.EnteredLetters != b.EnteredLetters) return ::testing::AssertionFailure() << "cells 1000 and above differ";
  if (a.ClueLines != b.ClueLines) return ::testing::AssertionFailure() << "ClueLines differ";
  // Unlike the file comparison, the whole-state check also requires the run counters to match.
  if (a.VariantCounter != b.VariantCounter || a.InterruptRequested != b.InterruptRequested) {
    return ::testing::AssertionFailure() << "run counters differ";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zoreslov::testing
