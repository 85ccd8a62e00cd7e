/*
 * Checks how clue lines are composed from a crossword built by the test fixture: the number, the
 * clue and the letter count with its Russian ending, the print list grouped under across and down
 * headings, the block for one selected word, and the answer grid's shape. Lines come back as
 * CP1251 bytes and are turned into UTF-8 so they can be compared with literals.
 */
#include <gtest/gtest.h>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

using testing::MakeCrossword;

// Converts each CP1251 line to UTF-8, so that whole lists compare against readable literals.
std::vector<std::string> Utf8(const std::vector<Bytes>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(Cp1251ToUtf8(l));
  return out;
}

TEST(ClueText, LineEndingFollowsTheLetterCount) {
  // Words of 3, 4, 5 and 9 letters: " буквы);" up to four, " букв);" from five.
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "Мурлыка"},
                              {"КИНО", 0, 0, false, "Фильм"},
                              {"НАРОД", 0, 2, true, " Население страны "},
                              {"ОБОРОНИТЬ", 6, 5, false, "Защитить"}});
  EXPECT_EQ(Cp1251ToUtf8(ComposeClueLine(*state, 0)), "1. Мурлыка (3 буквы);");
  EXPECT_EQ(Cp1251ToUtf8(ComposeClueLine(*state, 1)), "2. Фильм (4 буквы);");
  // The clue is taken as it stands, blanks included.
  EXPECT_EQ(Cp1251ToUtf8(ComposeClueLine(*state, 2)), "3.  Население страны  (5 букв);");
  EXPECT_EQ(Cp1251ToUtf8(ComposeClueLine(*state, 3)), "4. Защитить (9 букв);");
  // The solving window's clue lists show the line without its number and ";".
  EXPECT_EQ(Cp1251ToUtf8(ClueWithLength(*state, 1)), "Фильм (4 буквы)");
  EXPECT_EQ(Cp1251ToUtf8(ClueWithLength(*state, 3)), "Защитить (9 букв)");
}

TEST(ClueText, PrintListGroupsByDirectionInNumberOrder) {
  // Slots 0 and 2 across, slot 1 down.
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "Мурлыка"},
                              {"КИНО", 0, 0, false, "Фильм"},
                              {"НОС", 0, 2, true, "Орган обоняния"}});
  ComposeClueLines(*state);
  EXPECT_EQ(Utf8(ComposePrintList(*state)),
            (std::vector<std::string>{"По горизонтали:", "", "1. Мурлыка (3 буквы);", "3. Орган обоняния (3 буквы);", "",
                                      "По вертикали:", "", "2. Фильм (4 буквы);"}));
  // SelectedWordText gives only the block for the slot's own direction: the heading, a blank line
  // and that slot's clue line.
  EXPECT_EQ(Utf8(SelectedWordText(*state, 1)),
            (std::vector<std::string>{"По вертикали:", "", "2. Фильм (4 буквы);"}));
  EXPECT_EQ(Utf8(SelectedWordText(*state, 2))[0], "По горизонтали:");
}

TEST(ClueText, DirectionWithoutWordsKeepsItsHeading) {
  auto state = MakeCrossword({{"КОТ", 3, 3, true, "Мурлыка"}, {"ТИР", 5, 3, true, "Стрельбище"}});
  ComposeClueLines(*state);
  const auto list = Utf8(ComposePrintList(*state));
  // Two headings and three empty lines around the clue lines.
  ASSERT_EQ(list.size(), static_cast<size_t>(state->SlotCount + 5));
  EXPECT_EQ(list[list.size() - 2], "По вертикали:");
  EXPECT_EQ(list.back(), "");
}

TEST(ClueText, SmallerCrosswordRewritesOnlyItsOwnLinesAndRows) {
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "Мурлыка"}, {"КИНО", 0, 0, false, "Фильм"}});
  state->ClueLines[3] = "stale line of an earlier crossword";
  ComposeClueLines(*state);
  EXPECT_EQ(state->ClueLines[3], "stale line of an earlier crossword");
  EXPECT_TRUE(state->ClueLines[0].empty());
  const AnswerGridShape shape = AnswerGridSetup(*state);
  // The row count follows the two slots, and the rows are numbered from 1.
  EXPECT_EQ(shape.rowCount, 2);
  EXPECT_EQ(shape.numbers, (std::vector<Bytes>{"1", "2"}));
  EXPECT_EQ(shape.columnWidths, (std::array<int, 3>{30, 180, 20}));
}

}  // namespace
}  // namespace zoreslov
