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

char Letter(const char* utf8) { return Utf8ToCp1251(utf8).at(0); }

// The squares as UTF-8, "_" for an empty one.
std::string Squares(const CrosswordState& state, int slot) {
  std::string text = Cp1251ToUtf8(SquareLetters(state, slot));
  for (char& c : text) {
    if (c == kEmptySquare) c = '_';
  }
  return text;
}

void Type(CrosswordState& state, int slot, const char* utf8) {
  const Bytes letters = Utf8ToCp1251(utf8);
  for (size_t j = 0; j < letters.size(); ++j) SetSquare(state, slot, static_cast<int>(j), letters[j]);
}

struct TypedCase {
  const char* typed;     // UTF-8
  const char* expected;  // UTF-8, "" for no letter
};

class TypedLetterTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedLetterTest, GivesTheRussianCapitalOrNothing) {
  const TypedCase& c = GetParam();
  const char letter = TypedLetter(Utf8ToCp1251(c.typed).at(0));
  EXPECT_EQ(letter == 0 ? std::string() : Cp1251ToUtf8(std::string(1, letter)), c.expected) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedLetterTest,
    ::testing::Values(TypedCase{"а", "А"}, TypedCase{"Я", "Я"}, TypedCase{"я", "Я"}, TypedCase{"ё", "Е"},
                      TypedCase{"Ё", "Е"}, TypedCase{"f", "А"}, TypedCase{"F", "А"}, TypedCase{"q", "Й"},
                      TypedCase{"m", "Ь"}, TypedCase{"[", "Х"}, TypedCase{"}", "Ъ"}, TypedCase{";", "Ж"},
                      TypedCase{"\"", "Э"}, TypedCase{",", "Б"}, TypedCase{">", "Ю"}, TypedCase{"`", "Е"},
                      TypedCase{"1", ""}, TypedCase{" ", ""}, TypedCase{"-", ""}, TypedCase{"?", ""},
                      TypedCase{"\t", ""}, TypedCase{"і", ""}, TypedCase{"№", ""}));

TEST(SetSquare, ALetterTypedForOneWordIsThereForTheCrossingWord) {
  auto state = TwoWords();
  EXPECT_EQ(Squares(*state, 0), "_____");
  EXPECT_EQ(SetSquare(*state, 0, 1, Letter("К")), (std::vector<int>{0, 1}));
  EXPECT_EQ(Squares(*state, 0), "_К___");
  EXPECT_EQ(Squares(*state, 1), "___К");
  EXPECT_EQ(FirstEmptySquare(*state, 1), 0);
  // The same letter again changes nothing; a square of one word alone changes only that word.
  EXPECT_TRUE(SetSquare(*state, 1, 3, Letter("К")).empty());
  EXPECT_EQ(SetSquare(*state, 1, 0, Letter("Л")), (std::vector<int>{1}));
  // Overtyping the shared square from the other word changes both; emptying it too.
  EXPECT_EQ(SetSquare(*state, 1, 3, Letter("Т")), (std::vector<int>{1, 0}));
  EXPECT_EQ(Squares(*state, 0), "_Т___");
  EXPECT_EQ(SetSquare(*state, 0, 1, kEmptySquare), (std::vector<int>{0, 1}));
  EXPECT_EQ(Squares(*state, 1), "Л___");
  EXPECT_TRUE(state->EnteredLetters[state->Slots[0].Cells[1]].empty());
}

// Two words in one line may share a square, the last letter of one and the
// first of the next: both rows show what it holds.
TEST(SetSquare, ALetterSharedByTwoWordsInOneLineChangesBoth) {
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "Зверь"}, {"ТОК", 2, 0, true, "Ток"}, {"ОСА", 1, 0, false, "Оса"}});
  EXPECT_EQ(SetSquare(*state, 0, 2, Letter("Т")), (std::vector<int>{0, 1}));
  EXPECT_EQ(Squares(*state, 1), "Т__");
  EXPECT_EQ(SetSquare(*state, 1, 0, kEmptySquare), (std::vector<int>{1, 0}));
  EXPECT_EQ(Squares(*state, 0), "___");
}

TEST(SetSquare, PositionsAndCellsOutsideTheWordOrGridChangeNothing) {
  auto state = TwoWords();
  const CrosswordState before = *state;
  EXPECT_TRUE(SetSquare(*state, 0, -1, Letter("А")).empty());
  EXPECT_TRUE(SetSquare(*state, 0, 5, Letter("А")).empty());
  EXPECT_TRUE(SetSquare(*state, 2, 0, Letter("А")).empty());
  state->Slots[1].Cells[2] = 400;  // as a damaged file could give
  EXPECT_TRUE(SetSquare(*state, 1, 2, Letter("А")).empty());
  EXPECT_EQ(Squares(*state, 1), "____");
  state->Slots[1].Cells[2] = before.Slots[1].Cells[2];
  EXPECT_EQ(state->EnteredLetters, before.EnteredLetters);
}

TEST(SquareLetters, BlanksLeftInCellsReadAsEmptySquares) {
  auto state = TwoWords();
  state->EnteredLetters[state->Slots[1].Cells[0]] = " ";
  state->EnteredLetters[state->Slots[1].Cells[1]] = Utf8ToCp1251("Е");
  EXPECT_EQ(Squares(*state, 1), "_Е__");
  EXPECT_EQ(FirstEmptySquare(*state, 1), 0);
  EXPECT_EQ(SquaresMark(*state, 1), "");
}

struct MarkCase {
  const char* word;     // the slot's word
  const char* squares;  // typed into its squares, "_" for none
  const char* mark;
};

class SquaresMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(SquaresMarkTest, MarksTheRowByItsSquares) {
  const MarkCase& c = GetParam();
  auto state = MakeCrossword({{c.word, 0, 0, true, "x"}});
  const std::string squares = c.squares;
  const Bytes letters = Utf8ToCp1251(squares);
  for (size_t j = 0; j < letters.size(); ++j) {
    // As a file may hold them: Ё stays Ё in the square.
    if (letters[j] != '_') SetSquare(*state, 0, static_cast<int>(j), UpperCp1251(letters[j]));
  }
  EXPECT_EQ(SquaresMark(*state, 0), c.mark) << c.word << " / " << c.squares;
  EXPECT_EQ(CrosswordSolved(*state), std::string(c.mark) == kMarkRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, SquaresMarkTest,
                         ::testing::Values(MarkCase{"ЕЖ", "ЁЖ", "+"}, MarkCase{"ЕЖ", "еж", "+"},
                                           MarkCase{"ЁЛКА", "ЕЛКА", "+"}, MarkCase{"АБВ", "АБГ", "?"},
                                           MarkCase{"АБВ", "АБ_", ""}, MarkCase{"АБВ", "_БВ", ""},
                                           MarkCase{"АБВ", "___", ""}));

struct TypingCase {
  const char* name;
  const char* word;    // the slot's word
  const char* given;   // its squares before typing, "_" for an empty one
  int start;           // the square the word was chosen at
  const char* typed;   // UTF-8 capitals
  const char* result;  // the squares afterwards
};

class TypeLetterTest : public ::testing::TestWithParam<TypingCase> {};

// The letters go where the person means them, whether the whole answer is
// typed over the letters the crossings gave or only the missing letters.
TEST_P(TypeLetterTest, PutsTheLettersWhereThePersonMeansThem) {
  const TypingCase& c = GetParam();
  auto state = MakeCrossword({{c.word, 0, 0, true, "x"}});
  const Bytes given = Utf8ToCp1251(c.given);
  for (size_t j = 0; j < given.size(); ++j) {
    if (given[j] != '_') SetSquare(*state, 0, static_cast<int>(j), given[j]);
  }
  TypingCaret caret = TypingStart(c.start);
  for (const char letter : Utf8ToCp1251(c.typed)) caret = TypeLetter(*state, 0, caret, letter).caret;
  EXPECT_EQ(Squares(*state, 0), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeLetterTest,
    ::testing::Values(
        TypingCase{"WholeWordOverTheFirstLetter", "ТАЛИСМАН", "Т_______", 0, "ТАЛИСМАН", "ТАЛИСМАН"},
        TypingCase{"MissingLettersAfterTheFirst", "ТАЛИСМАН", "Т_______", 0, "АЛИСМАН", "ТАЛИСМАН"},
        TypingCase{"WholeWordOverTwoMiddleLetters", "УЖАСНО", "__АС__", 0, "УЖАСНО", "УЖАСНО"},
        TypingCase{"MissingLettersAroundTwoMiddleLetters", "УЖАСНО", "__АС__", 0, "УЖНО", "УЖАСНО"},
        TypingCase{"MissingLettersBetweenScatteredOnes", "УЖАСНО", "_Ж_С_О", 0, "УАН", "УЖАСНО"},
        TypingCase{"WholeWordOverAWrongLetterLater", "ТАЛИСМАН", "Т___Х___", 0, "ТАЛИСМАН", "ТАЛИСМАН"},
        TypingCase{"WholeWordOverAWrongLetterWithEmptiesAfter", "КОТИК", "КА___", 0, "КОТИК", "КОТИК"},
        TypingCase{"AFullWrongWordTypedOver", "КОТ", "ЛАТ", 0, "КОТ", "КОТ"},
        TypingCase{"AWrongLetterPointedAt", "КОТИК", "КА___", 1, "О", "КО___"},
        TypingCase{"FromAPointedSquareOverLetters", "ТАЛИСМАН", "ТАЛИСМАК", 7, "Н", "ТАЛИСМАН"},
        TypingCase{"AnEmptyWord", "КОТИК", "_____", 0, "КОТИК", "КОТИК"},
        TypingCase{"NoMoreLettersThanSquares", "КОТ", "___", 0, "КОТЫ", "КОТ"},
        TypingCase{"MissingLettersWithOneTooMany", "КОТ", "К__", 0, "ОТЫ", "КОТ"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST(TypeLetter, TheCaretStepsOverGivenLettersWhenOnlyMissingOnesAreTyped) {
  auto state = MakeCrossword({{"УЖАСНО", 0, 0, true, "x"}});
  SetSquare(*state, 0, 2, Letter("А"));
  SetSquare(*state, 0, 3, Letter("С"));
  TypingCaret caret = TypingStart(0);
  EXPECT_EQ(caret.run, TypingRun::Open);
  std::vector<int> positions;
  for (const char* letter : {"У", "Ж", "Н", "О"}) {
    const TypedResult typed = TypeLetter(*state, 0, caret, Letter(letter));
    positions.push_back(typed.written);
    caret = typed.caret;
  }
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 4, 5}));
  EXPECT_EQ(caret.run, TypingRun::MissingLetters);
  EXPECT_EQ(caret.position, 6);
  // Past the last square a letter goes nowhere.
  const TypedResult past = TypeLetter(*state, 0, caret, Letter("Я"));
  EXPECT_EQ(past.written, -1);
  EXPECT_TRUE(past.changedSlots.empty());
  EXPECT_EQ(TypingStart(3).run, TypingRun::WholeWord);
}

TEST(RevealWord, WritesTheWordOverCrossingLettersAndReportsOnlyChanges) {
  auto state = TwoWords();
  Type(*state, 1, "ЖЖЖЖ");
  EXPECT_EQ(RevealWord(*state, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(Squares(*state, 0), "ОКЕАН");
  EXPECT_EQ(Squares(*state, 1), "ЖЖЖК");
  EXPECT_EQ(SquaresMark(*state, 0), kMarkRight);
  EXPECT_EQ(SquaresMark(*state, 1), kMarkWrong);
  EXPECT_TRUE(RevealWord(*state, 0).empty()) << "the word stood there already";
  EXPECT_FALSE(CrosswordSolved(*state));
  EXPECT_EQ(RevealWord(*state, 1), (std::vector<int>{1}));
  EXPECT_TRUE(CrosswordSolved(*state));
}

TEST(RevealLetter, FillsTheFirstEmptyOrWrongSquare) {
  auto state = TwoWords();
  Type(*state, 0, "ОК");
  SetSquare(*state, 0, 3, Letter("Я"));
  RevealedLetter revealed = RevealLetter(*state, 0);
  EXPECT_EQ(revealed.position, 2);
  EXPECT_EQ(revealed.changedSlots, (std::vector<int>{0}));
  revealed = RevealLetter(*state, 0);
  EXPECT_EQ(revealed.position, 3);
  EXPECT_EQ(Squares(*state, 0), "ОКЕА_");
  // The К of the crossing is right already: ЛЕСК gets Л first, and its К last
  // is never revealed again.
  Type(*state, 1, "ЛЕС");
  revealed = RevealLetter(*state, 1);
  EXPECT_EQ(revealed.position, -1);
  EXPECT_TRUE(revealed.changedSlots.empty());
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
  EXPECT_EQ(SquareAtCell(*state, 1, crossing), 3);
  EXPECT_EQ(SquareAtCell(*state, 1, acrossOnly), -1);
}

}  // namespace
}  // namespace zoreslov
