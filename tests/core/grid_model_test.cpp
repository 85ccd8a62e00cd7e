#include "core/grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1251.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

// The model's bars as "column,row|" (a bar on the right edge) and
// "column,row_" (a bar on the lower edge), row by row.
std::vector<std::string> Bars(const GridModel& model) {
  std::vector<std::string> bars;
  for (const GridSquare& square : model.squares) {
    const std::string place = std::to_string(square.column) + "," + std::to_string(square.row);
    if (square.barRight) bars.push_back(place + "|");
    if (square.barBelow) bars.push_back(place + "_");
  }
  return bars;
}

// The squares drawn as rows of letters, '.' for paper.
std::vector<std::string> Rows(const GridModel& model) {
  std::vector<std::string> rows;
  for (int row = 0; row < model.rows; ++row) {
    std::string line;
    for (int column = 0; column < model.columns; ++column) {
      const int index = model.SquareAt(column, row);
      line += index < 0 ? "." : model.squares[size_t(index)].letter;
    }
    rows.push_back(line);
  }
  return rows;
}

// Words side by side, placed away from the grid's corner:
//   ПАРОСА     row 0: ПАР and ОСА in one strip
//   .РОТ..     row 1: РОТ against the lower edge of АР|О
//   .К....     АРКА runs down column 1 through both rows
//   .А....
std::unique_ptr<CrosswordState> SideBySide() {
  return testing::MakeCrossword({{"ПАР", 4, 2, true, "Водяной"},
                                 {"ОСА", 7, 2, true, "Насекомое"},
                                 {"АРКА", 5, 2, false, "Свод"},
                                 {"РОТ", 5, 3, true, "Уста"}});
}

TEST(GridModel, IsCroppedToTheWordsAndListsTheirSquares) {
  auto state = SideBySide();
  const GridModel model = BuildGridModel(*state);
  EXPECT_EQ(model.columns, 6);
  EXPECT_EQ(model.rows, 4);
  EXPECT_EQ(Rows(model), (std::vector<std::string>{"ПАРОСА", ".РОТ..", ".К....", ".А...."}));
  ASSERT_EQ(model.squares.size(), 11u);
  EXPECT_EQ(model.squares.front().cell, 4 * 20 + 2);
  EXPECT_EQ(model.SquareAt(-1, 0), -1);
  EXPECT_EQ(model.SquareAt(6, 0), -1);
}

// Where words touch without sharing a square's edge inside a word, the edge
// is a bar; edges inside a word and edges at a crossing are not.
TEST(GridModel, BarsStandBetweenSideBySideSquaresOfDifferentWords) {
  auto state = SideBySide();
  const GridModel model = BuildGridModel(*state);
  // ПАР ends where ОСА begins; Р of ПАР stands on О of РОТ, and О of ОСА on
  // Т. А of ПАР on Р is a crossing of АРКА: no bar.
  EXPECT_EQ(Bars(model), (std::vector<std::string>{"2,0|", "2,0_", "3,0_"}));
}

TEST(GridModel, WordsCarryNumbersAnswersAndTheirClueLines) {
  auto state = testing::MakeCrossword({{"ПРОГУЛ", 5, 3, true, "Неявка"}, {"ПАРОХОД", 5, 3, false, "Судно"},
                                       {"ЛОПАТКА", 10, 3, false, "Инструмент"}});
  state->EnteredLetters[5 * 20 + 4] = Utf8ToCp1251("А");
  const GridModel model = BuildGridModel(*state);

  ASSERT_EQ(model.words.size(), 3u);
  EXPECT_EQ(model.across, std::vector<int>{0});
  EXPECT_EQ(model.down, (std::vector<int>{1, 2}));
  const GridWord& down = model.words[1];
  EXPECT_EQ(down.number, 2);
  EXPECT_FALSE(down.across);
  EXPECT_EQ(down.answer, "ПАРОХОД");
  EXPECT_EQ(down.clue, "Судно");
  EXPECT_EQ(down.length, 7);
  EXPECT_EQ(down.line, "2. Судно (7 букв);");
  ASSERT_EQ(down.squares.size(), 7u);

  // Both words that start in the shared first square carry their numbers there.
  const GridSquare& first = model.squares[size_t(down.squares[0])];
  EXPECT_EQ(first.numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(first.acrossWord, 0);
  EXPECT_EQ(first.downWord, 1);
  EXPECT_EQ(model.squares[size_t(model.words[2].squares[0])].numbers, std::vector<int>{3});
  EXPECT_TRUE(model.squares[size_t(down.squares[2])].numbers.empty());

  // The entered letter stands beside the solution.
  const GridSquare& second = model.squares[size_t(down.squares[1])];
  EXPECT_EQ(second.letter, "А");
  EXPECT_EQ(second.entered, "А");
  EXPECT_EQ(model.squares[size_t(down.squares[2])].entered, "");
}

TEST(GridModel, BadCellsAreLeftOutAndNoWordsGiveAnEmptyModel) {
  auto state = SideBySide();
  state->Slots[3].Cells[2] = 5000;  // beyond the grid
  state->Slots[1].Length = 99;      // beyond the record
  const GridModel model = BuildGridModel(*state);
  EXPECT_EQ(model.words[3].squares.size(), 2u);
  EXPECT_EQ(model.words.size(), 4u);

  auto empty = testing::MakeCrossword({});
  const GridModel none = BuildGridModel(*empty);
  EXPECT_EQ(none.columns, 0);
  EXPECT_TRUE(none.squares.empty());
  EXPECT_EQ(none.SquareAt(0, 0), -1);
}

TEST(GridModel, TitleAgreesWithTheCount) {
  EXPECT_EQ(CrosswordTitle(1), "ЗОРЕСЛОВ — кроссворд из 1 слова");
  EXPECT_EQ(CrosswordTitle(5), "ЗОРЕСЛОВ — кроссворд из 5 слов");
  EXPECT_EQ(CrosswordTitle(20), "ЗОРЕСЛОВ — кроссворд из 20 слов");
  EXPECT_EQ(CrosswordTitle(21), "ЗОРЕСЛОВ — кроссворд из 21 слова");
}

}  // namespace
}  // namespace zoreslov
