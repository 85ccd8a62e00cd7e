/*
 * Pins down ClearCrosswordState and IsHorizontal on a state built directly on the heap. Clearing
 * is checked at both ends of its reach: slots 0 and 99 and cells 0 and 999 are reset, while slots
 * 100 and 299 and cells 1000 and 2999 keep their data, and clue, coverage and crossing data
 * survive in the cleared slots.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "core/crossword_state.h"

namespace zoreslov {
namespace {

TEST(ClearCrosswordState, ResetsStoredPartsAndLeavesTheRest) {
  auto state = std::make_unique<CrosswordState>();
  state->GridSize = 20;
  state->SlotCount = 7;
  // Each pair of indexes sits on either side of the edge of the cleared range, so a reset that
  // reaches too far or stops too short fails.
  for (int s : {0, 99, 100, 299}) {
    Slot& slot = state->Slots[s];
    slot.Word = "WORD";
    slot.Letters.fill('W');
    slot.Cells.fill(5);
    slot.Length = 4;
    slot.Reserved1 = slot.Reserved2 = 3;
    slot.Filled = true;
    slot.Clue = "clue";
    slot.Coverage.fill(2);
    slot.CrossingSlot[17] = 4;
  }
  for (int c : {0, 999, 1000, 2999}) state->CellLetters[c] = state->EnteredLetters[c] = "A";

  ClearCrosswordState(*state);

  EXPECT_EQ(state->GridSize, 0);
  EXPECT_EQ(state->SlotCount, 0);
  for (int s : {0, 99}) {
    const Slot& slot = state->Slots[s];
    EXPECT_TRUE(slot.Word.empty());
    EXPECT_EQ(slot.Letters[29], 0);
    EXPECT_EQ(slot.Cells[0], 0);
    EXPECT_EQ(slot.Length, 0);
    EXPECT_EQ(slot.Reserved1 + slot.Reserved2, 0);
    EXPECT_FALSE(slot.Filled);
    // Not part of the reset.
    EXPECT_EQ(slot.Clue, "clue");
    EXPECT_EQ(slot.Coverage[3], 2);
    EXPECT_EQ(slot.CrossingSlot[17], 4);
  }
  for (int s : {100, 299}) {
    EXPECT_EQ(state->Slots[s].Word, "WORD");
    EXPECT_TRUE(state->Slots[s].Filled);
  }
  for (int c : {0, 999}) EXPECT_TRUE(state->CellLetters[c].empty() && state->EnteredLetters[c].empty());
  for (int c : {1000, 2999}) EXPECT_EQ(state->CellLetters[c] + state->EnteredLetters[c], "AA");
}

TEST(CrosswordState, DirectionFollowsTheStepOfTheFirstTwoCells) {
  auto state = std::make_unique<CrosswordState>();
  state->GridSize = 20;
  // Cells run column by column, GridSize to a column: 41 to 42 is the next row of the same column,
  // and 41 to 61 is the same row one column on.
  state->Slots[0].Cells[0] = 41;
  state->Slots[0].Cells[1] = 42;  // step 1: down one column
  state->Slots[1].Cells[0] = 41;
  state->Slots[1].Cells[1] = 61;  // step GridSize: along one row
  EXPECT_FALSE(IsHorizontal(*state, 0));
  EXPECT_TRUE(IsHorizontal(*state, 1));
  // A one-letter slot from a file may carry any number after its word.
  state->Slots[2].Cells[0] = INT32_MIN;
  state->Slots[2].Cells[1] = INT32_MAX;
  EXPECT_TRUE(IsHorizontal(*state, 2));
  std::swap(state->Slots[2].Cells[0], state->Slots[2].Cells[1]);
  EXPECT_FALSE(IsHorizontal(*state, 2));
}

}  // namespace
}  // namespace zoreslov
