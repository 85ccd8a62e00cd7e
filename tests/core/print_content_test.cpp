/*
 * Checks how each print content shapes a copy of a crossword. Screen keeps the typed letters and
 * the selected slot, Clean empties every entered letter and drops the selection, and Answers
 * writes each slot's word into its cells and drops the selection. None of them changes the state
 * passed in. ParsePrintContent is also checked to accept only the exact lower-case names.
 */
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/print_content.h"
#include "core/solving.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

TEST(PrintContent, EachContentShowsItsLettersAndSelection) {
  auto state = testing::MakeCrossword({{"ОКЕАН", 0, 3, true, "Большая вода"}, {"ЛЕСК", 1, 0, false, "Блеск"}});
  // Slot 0's first three squares get letters so that Clean has something to empty and the final
  // comparison could catch a change.
  for (int j = 0; j < 3; ++j) SetSquare(*state, 0, j, Utf8ToCp1251("ОКА")[j]);
  // The copy is taken before any print call and compared at the end of the test.
  const CrosswordState before = *state;

  const CrosswordState screen = StateForPrintContent(*state, PrintContent::Screen);
  EXPECT_EQ(screen.EnteredLetters, state->EnteredLetters);
  EXPECT_EQ(SelectedSlotForPrintContent(PrintContent::Screen, 1), 1);

  const CrosswordState clean = StateForPrintContent(*state, PrintContent::Clean);
  for (const Bytes& letter : clean.EnteredLetters) EXPECT_TRUE(letter.empty());
  EXPECT_EQ(SelectedSlotForPrintContent(PrintContent::Clean, 1), -1);

  const CrosswordState answers = StateForPrintContent(*state, PrintContent::Answers);
  for (int s = 0; s < 2; ++s) {
    const Slot& slot = answers.Slots[s];
    // Each cell holds a one-byte Windows-1251 letter, so the word's character is wrapped as
    // Bytes(1, …) for the comparison.
    for (int j = 0; j < slot.Length; ++j) EXPECT_EQ(answers.EnteredLetters[slot.Cells[j]], Bytes(1, slot.Word[j]));
  }
  EXPECT_TRUE(answers.EnteredLetters[0].empty());  // background stays empty
  EXPECT_EQ(SelectedSlotForPrintContent(PrintContent::Answers, 0), -1);

  EXPECT_EQ(state->EnteredLetters, before.EnteredLetters);  // the crossword itself is untouched
}

TEST(PrintContent, ParsesTheThreeNames) {
  EXPECT_EQ(ParsePrintContent("screen"), PrintContent::Screen);
  EXPECT_EQ(ParsePrintContent("clean"), PrintContent::Clean);
  EXPECT_EQ(ParsePrintContent("answers"), PrintContent::Answers);
  // Matching is case-sensitive, so a capitalised name gives nullopt.
  EXPECT_EQ(ParsePrintContent("Clean"), std::nullopt);
  EXPECT_EQ(ParsePrintContent(""), std::nullopt);
}

}  // namespace
}  // namespace zoreslov
