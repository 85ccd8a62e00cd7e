#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/solving.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

using testing::MakeCrossword;

// ОКЕАН across in row 3 and ЛЕСК down in column 1 cross at column 1, row 3 (К).
std::unique_ptr<CrosswordState> TwoWords() {
  return MakeCrossword({{"ОКЕАН", 0, 3, true, "Большая вода"}, {"ЛЕСК", 1, 0, false, "Блеск"}});
}

std::string Entered(const CrosswordState& state, int cell) { return Cp1251ToUtf8(state.EnteredLetters[cell]); }

TEST(EnterAnswer, NormalisesAndFillsTheWordsCellsWithBlanksBeyondTheAnswer) {
  auto state = TwoWords();
  const Slot& ocean = state->Slots[0];
  EXPECT_EQ(Cp1251ToUtf8(EnterAnswer(*state, 0, Utf8ToCp1251("  абв "))), "АБВ");
  EXPECT_EQ(Entered(*state, ocean.Cells[0]), "А");
  EXPECT_EQ(Entered(*state, ocean.Cells[2]), "В");
  EXPECT_EQ(Entered(*state, ocean.Cells[3]), " ");
  EXPECT_EQ(Entered(*state, ocean.Cells[4]), " ");
  // More letters than the word has: only the first Length reach cells.
  EnterAnswer(*state, 0, Utf8ToCp1251("океанариум"));
  EXPECT_EQ(Entered(*state, ocean.Cells[4]), "Н");
  EXPECT_TRUE(state->EnteredLetters[ocean.Cells[4] + state->GridSize].empty());
}

TEST(EnterAnswer, LastEntryWinsAtACrossingAndCellsOutsideTheGridAreSkipped) {
  auto state = TwoWords();
  const int crossing = state->Slots[0].Cells[1];  // column 1, row 3
  ASSERT_EQ(state->Slots[1].Cells[3], crossing);
  EnterAnswer(*state, 0, Utf8ToCp1251("ОКЕАН"));
  EnterAnswer(*state, 1, Utf8ToCp1251("ЛЕСЬ"));
  EXPECT_EQ(Entered(*state, crossing), "Ь");
  // A damaged slot pointing outside the grid writes nothing out there.
  state->Slots[1].Cells[0] = 5000;
  state->Slots[1].Cells[1] = -7;
  state->Slots[1].Cells[2] = state->GridSize * state->GridSize;
  EnterAnswer(*state, 1, Utf8ToCp1251("ЯЯЯЯ"));
  EXPECT_EQ(Entered(*state, crossing), "Я");
  EXPECT_TRUE(state->EnteredLetters[400].empty());
}

struct MarkCase {
  const char* word;
  const char* answer;
  const char* currentMark;
  const char* expected;
};

class CheckAnswerTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(CheckAnswerTest, MarksTheRow) {
  const MarkCase& c = GetParam();
  auto state = MakeCrossword({{"АБВ", 0, 0, true, "x"}});
  state->Slots[0].Word = Utf8ToCp1251(c.word);
  EXPECT_EQ(CheckAnswer(*state, 0, Utf8ToCp1251(c.answer), c.currentMark), c.expected)
      << c.word << " / '" << c.answer << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckAnswerTest,
                         ::testing::Values(MarkCase{"АБВ", "абв", "", "+"}, MarkCase{"АБВ", " АБВ ", "?", "+"},
                                           MarkCase{"АБВ", "АБВГ", "", "?"}, MarkCase{"ЁАБ", "ЕАБ", "", "?"},
                                           MarkCase{"ЁАБ", "ёаб", "", "+"},
                                           // An empty answer keeps the mark it had.
                                           MarkCase{"АБВ", "", "+", "+"}, MarkCase{"АБВ", "  ", "?", "?"},
                                           MarkCase{"АБВ", "", "", ""},
                                           // An empty word and an empty answer clear the mark.
                                           MarkCase{"", " ", "?", ""}));

TEST(RevealWord, WritesTheWholeWordOverCrossingEntries) {
  auto state = TwoWords();
  const int crossing = state->Slots[0].Cells[1];
  EnterAnswer(*state, 1, Utf8ToCp1251("ЖЖЖЖ"));
  const Bytes answer = RevealWord(*state, 0);
  EXPECT_EQ(Cp1251ToUtf8(answer), "ОКЕАН");
  EXPECT_EQ(Entered(*state, crossing), "К");
  EXPECT_EQ(Entered(*state, state->Slots[0].Cells[4]), "Н");
  EXPECT_EQ(Entered(*state, state->Slots[1].Cells[0]), "Ж");  // the crossing word's other cells stay
  EXPECT_EQ(CheckAnswer(*state, 0, answer, ""), "+");
}

TEST(SlotForClick, AcrossFirstThenTheCrossingWordOnASecondClickOfTheSameCell) {
  auto state = TwoWords();
  const int crossing = state->Slots[0].Cells[1];
  const int downOnly = state->Slots[1].Cells[0];
  const int acrossOnly = state->Slots[0].Cells[4];
  EXPECT_EQ(SlotForClick(*state, crossing, -1, 1), 0);          // first click: across, whatever is selected
  EXPECT_EQ(SlotForClick(*state, crossing, crossing, 0), 1);    // second click: the crossing word
  EXPECT_EQ(SlotForClick(*state, crossing, crossing, 1), 0);    // and back
  EXPECT_EQ(SlotForClick(*state, downOnly, -1, 0), 1);          // a cell of a down word alone
  EXPECT_EQ(SlotForClick(*state, downOnly, downOnly, 1), 1);    // has nothing to switch to
  EXPECT_EQ(SlotForClick(*state, acrossOnly, acrossOnly, 0), 0);
  EXPECT_EQ(SlotForClick(*state, 0, -1, 0), -1);                // background
  EXPECT_EQ(SlotForClick(*state, 400, -1, 0), -1);              // outside the grid
  EXPECT_EQ(SlotForClick(*state, -1, -1, 0), -1);
}

TEST(CheckAllAnswers, MarksEveryRowAsTheOneRowCheckWould) {
  auto state = TwoWords();
  const std::vector<Bytes> marks =
      CheckAllAnswers(*state, {Utf8ToCp1251(" океан"), Bytes()}, {Bytes(), Bytes(kMarkWrong)});
  EXPECT_EQ(marks, (std::vector<Bytes>{kMarkRight, kMarkWrong}));
  EXPECT_EQ(CheckAllAnswers(*state, {Utf8ToCp1251("ОКЕАНЫ")}, {}), (std::vector<Bytes>{kMarkWrong, ""}));
}

TEST(AllAnswersRight, EveryRowMustHoldItsWord) {
  auto state = TwoWords();
  EXPECT_TRUE(AllAnswersRight(*state, {Utf8ToCp1251("океан "), Utf8ToCp1251("ЛЕСК")}));
  EXPECT_FALSE(AllAnswersRight(*state, {Utf8ToCp1251("ОКЕАН"), Utf8ToCp1251("ЛЕС")}));
  EXPECT_FALSE(AllAnswersRight(*state, {Utf8ToCp1251("ОКЕАН")}));
  EXPECT_FALSE(AllAnswersRight(*state, {Utf8ToCp1251("ОКЕАН"), Bytes()}));
  auto empty = MakeCrossword({});
  EXPECT_FALSE(AllAnswersRight(*empty, {}));
}

TEST(RevealLetter, FillsTheFirstEmptyOrWrongCellAndMendsTheAnswerThere) {
  auto state = TwoWords();
  const Slot& ocean = state->Slots[0];
  // Empty word: the first letter.
  RevealedLetter revealed = RevealLetter(*state, 0, "");
  EXPECT_TRUE(revealed.revealed);
  EXPECT_EQ(Entered(*state, ocean.Cells[0]), "О");
  EXPECT_EQ(Cp1251ToUtf8(revealed.answer), "О");
  // A wrong letter after right ones is mended; what was typed after it stays.
  EXPECT_EQ(Cp1251ToUtf8(EnterAnswer(*state, 0, Utf8ToCp1251("окиа"))), "ОКИА");
  revealed = RevealLetter(*state, 0, Utf8ToCp1251("окиа"));
  EXPECT_EQ(Entered(*state, ocean.Cells[2]), "Е");
  EXPECT_EQ(Entered(*state, ocean.Cells[3]), "А");
  EXPECT_EQ(Cp1251ToUtf8(revealed.answer), "ОКЕА");
  // A right letter written by the crossing word counts: with Л typed down,
  // the down word's next letter is revealed, and the answer holds both.
  EnterAnswer(*state, 1, Utf8ToCp1251("Л"));
  revealed = RevealLetter(*state, 1, "");
  EXPECT_EQ(Entered(*state, state->Slots[1].Cells[1]), "Е");
  EXPECT_EQ(Cp1251ToUtf8(revealed.answer), "ЛЕ");
  // Every cell right (the К at the crossing from ОКЕА): nothing revealed, the whole word.
  EnterAnswer(*state, 1, Utf8ToCp1251("ЛЕС"));
  EnterAnswer(*state, 0, Utf8ToCp1251("ОК"));
  revealed = RevealLetter(*state, 1, Utf8ToCp1251("ЛЕС"));
  EXPECT_FALSE(revealed.revealed);
  EXPECT_EQ(Cp1251ToUtf8(revealed.answer), "ЛЕСК");
}

// A reopened crossword shows a row's answer only when every cell of its
// word holds a letter.
TEST(AnswerFromCells, OnlyAWordWithEveryCellFilled) {
  auto state = TwoWords();
  EXPECT_EQ(AnswerFromCells(*state, 0), "");
  EnterAnswer(*state, 0, Utf8ToCp1251("океан"));
  EXPECT_EQ(Cp1251ToUtf8(AnswerFromCells(*state, 0)), "ОКЕАН");
  EXPECT_EQ(AnswerFromCells(*state, 1), "") << "ЛЕСК holds only the К it shares";
  EnterAnswer(*state, 1, Utf8ToCp1251("ле"));  // Л, Е and two blanks
  EXPECT_EQ(AnswerFromCells(*state, 1), "");
  EXPECT_EQ(AnswerFromCells(*state, 0), "") << "the crossing cell now holds a blank";
  state->Slots[1].Cells[0] = -1;  // damaged: a cell outside the grid
  EXPECT_EQ(AnswerFromCells(*state, 1), "");
}

}  // namespace
}  // namespace zoreslov
