#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/run_control.h"
#include "core/word_filler.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

using testing::Across;
using testing::Cell;
using testing::Cp1251;
using testing::Down;
using Step = WordFiller::StepResult;

// A filler on a hand-made layout whose cursors the test sets, so that each
// step's outcome is known.
struct FillerFixture {
  FillerFixture(std::unique_ptr<Dictionary> d, const std::vector<std::vector<int32_t>>& slots)
      : dictionary(std::move(d)), index(*dictionary), state(testing::EmptyState()) {
    testing::SetSlots(*state, slots);
    hooks.backtrackDepth = [this](int32_t depth) { depths.push_back(depth); };
    filler.emplace(*state, index, random, hooks);
    filler->begin();
  }

  // One step for the current slot, scanning from entry `from`.
  Step stepFrom(int32_t from) {
    filler->setCursor(filler->currentSlot(), from - 1);
    return filler->step();
  }

  std::unique_ptr<Dictionary> dictionary;
  WordIndex index;
  std::unique_ptr<CrosswordState> state;
  RandomSource random{7};
  GenerationHooks hooks;
  std::vector<int32_t> depths;
  std::optional<WordFiller> filler;
};

TEST(WordFiller, FirstCandidateIsTheEntryAfterTheStart) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b", "ДОМ - c"}), {Across(0, 0, 3), Down(5, 5, 3)});
  f.filler->setCursor(0, 0);
  EXPECT_EQ(f.filler->step(), Step::Placed);
  EXPECT_EQ(f.state->Slots[0].Word, Cp1251("ЛЕС"));
  EXPECT_EQ(f.filler->cursor(0), 1);
  EXPECT_EQ(f.state->VariantCounter, 1);
}

TEST(WordFiller, StartAtTheLastEntryIsADeadEndAtOnce) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b", "ДОМ - c"}), {Across(0, 0, 3), Down(5, 5, 3)});
  ASSERT_EQ(f.stepFrom(2), Step::Placed);  // slot 0 holds ДОМ
  f.filler->setCursor(1, 2);
  EXPECT_EQ(f.filler->step(), Step::DeadEnd);
  EXPECT_EQ(f.filler->deadEnds(), 1);
  EXPECT_EQ(f.filler->currentSlot(), 0);
  EXPECT_FALSE(f.state->Slots[0].Filled);
}

TEST(WordFiller, SkipsWordsAlreadyPlacedEvenFromAnotherEntry) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "КОТ - b", "ЛЕС - c"}), {Across(0, 0, 3), Down(5, 5, 3)});
  ASSERT_EQ(f.stepFrom(0), Step::Placed);
  EXPECT_EQ(f.stepFrom(0), Step::Completed);
  EXPECT_EQ(f.state->Slots[1].Word, Cp1251("ЛЕС"));
  EXPECT_EQ(f.filler->cursor(1), 2);
}

TEST(WordFiller, ComparesLettersAsExactBytes) {
  // Slot 1 crosses slot 0 at its first letter, Е; ЁЖИК must not fit there.
  FillerFixture f(testing::DictionaryFromLines({"ЛЕС - a", "ЁЖИК - b", "ЕЖИК - c"}), {Across(0, 1, 3), Down(1, 1, 4)});
  ASSERT_EQ(f.stepFrom(0), Step::Placed);
  EXPECT_EQ(f.stepFrom(0), Step::Completed);
  EXPECT_EQ(f.filler->cursor(1), 2);
}

// Slots 0–4 filled and slot 5 stuck, where slot 5 crosses slots 1 and 3 only.
TEST(WordFiller, JumpsBackToTheLatestCrossingSlot) {
  //  0: across row 0, columns 0–4      1: down column 0, rows 0–4
  //  2: down column 4, rows 0–4        3: down column 2, rows 0–4
  //  4: across row 10, columns 10–12   5: across row 4, columns 0–2
  FillerFixture f(testing::DictionaryFromLines({"АБВГД - 0", "АЖЖЖЖ - 1", "ДЖЖЖЖ - 2", "ВЖЖЖЖ - 3", "КОТ - 4",
                                                "ВЖЖЖЯ - 5", "ЖОЯ - 6"}),
                  {Across(0, 0, 5), Down(0, 0, 5), Down(4, 0, 5), Down(2, 0, 5), Across(10, 10, 3), Across(0, 4, 3)});
  for (int s = 0; s < 5; ++s) ASSERT_EQ(f.stepFrom(0), Step::Placed) << "slot " << s;
  EXPECT_EQ(f.filler->cursor(3), 3);
  EXPECT_EQ(f.filler->cursor(4), 4);

  RandomSource draws = f.random;
  const int32_t counter = f.state->VariantCounter;
  ASSERT_EQ(f.stepFrom(0), Step::DeadEnd);  // nothing fits Ж?Ж
  EXPECT_EQ(f.depths, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(f.filler->currentSlot(), 3);
  EXPECT_EQ(f.state->VariantCounter, counter + 1);
  // New random starts for the stuck slot and the slot passed over, in that order.
  EXPECT_EQ(f.filler->cursor(5), draws.RandomBelow(7));
  EXPECT_EQ(f.filler->cursor(4), draws.RandomBelow(7));
  EXPECT_EQ(f.filler->cursor(3), 3);
  EXPECT_FALSE(f.state->Slots[4].Filled);
  EXPECT_FALSE(f.state->Slots[3].Filled);
  EXPECT_TRUE(f.state->Slots[2].Filled);
  // Slot 3's crossing letter stays while slot 0 still holds it; its own cells empty.
  EXPECT_EQ(f.state->CellLetters[Cell(2, 0)], Cp1251("В"));
  EXPECT_TRUE(f.state->CellLetters[Cell(2, 1)].empty());
  EXPECT_TRUE(f.state->CellLetters[Cell(2, 4)].empty());
  EXPECT_TRUE(f.state->CellLetters[Cell(10, 10)].empty());
  EXPECT_EQ(f.state->CellLetters[Cell(0, 4)], Cp1251("Ж"));
  EXPECT_TRUE(testing::PartialFillFaults(*f.state).empty());

  // Slot 3 continues after its former word: entry 3 would fit again but is passed.
  ASSERT_EQ(f.filler->step(), Step::Placed);
  EXPECT_EQ(f.state->Slots[3].Word, Cp1251("ВЖЖЖЯ"));
  EXPECT_EQ(f.filler->cursor(3), 5);
}

TEST(WordFiller, SlotZeroRunningOutAsksForANewLayout) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b"}), {Across(0, 0, 9), Down(0, 0, 3)});
  EXPECT_EQ(f.stepFrom(0), Step::DeadEnd);
  EXPECT_EQ(f.depths, (std::vector<int32_t>{-1}));
  EXPECT_EQ(f.filler->currentSlot(), 0);
  EXPECT_EQ(f.filler->cursor(0), 2 + 100);
  EXPECT_EQ(f.filler->step(), Step::LayoutExhausted);
  EXPECT_GT(f.filler->deadEnds(), kMaxDeadEnds);

  f.filler->begin();
  EXPECT_EQ(f.filler->deadEnds(), 0);
  EXPECT_EQ(f.filler->currentSlot(), 0);
}

TEST(WordFiller, GivesUpTheLayoutAfterThreeThousandDeadEnds) {
  // Slot 1 crosses slot 0 at its last letter; no word starts with Т.
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b", "СОК - c"}), {Across(0, 0, 3), Down(2, 0, 3)});
  int deadEnds = 0;
  Step step = Step::Placed;
  while (step != Step::LayoutExhausted && deadEnds <= kMaxDeadEnds + 5) {
    f.filler->setCursor(0, -1);  // slot 0 always finds КОТ again
    step = f.filler->step();
    if (step == Step::Placed) step = f.filler->step();
    deadEnds += step == Step::DeadEnd;
  }
  EXPECT_EQ(step, Step::LayoutExhausted);
  EXPECT_EQ(deadEnds, kMaxDeadEnds);
}

TEST(WordFiller, StopsBeforeAStepOnceInterrupted) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b"}), {Across(0, 0, 3), Down(5, 5, 3)});
  f.hooks.processEvents = [&] { RequestInterrupt(*f.state); };
  EXPECT_EQ(f.stepFrom(0), Step::Interrupted);
  EXPECT_FALSE(f.state->Slots[0].Filled);
  EXPECT_EQ(f.filler->step(), Step::Interrupted);
}

TEST(SetSlotClues, TrimsTheClueOfTheEntryEachSlotNames) {
  auto dictionary = testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b"});
  dictionary->entries[1].clue = Cp1251("  \tЛиственный лес \r ");
  auto state = testing::EmptyState();
  state->SlotCount = 3;
  const std::vector<int32_t> cursors = {1, 2 + 100, -1};
  SetSlotClues(*state, *dictionary, cursors);
  EXPECT_EQ(state->Slots[0].Clue, Cp1251("Лиственный лес"));
  EXPECT_TRUE(state->Slots[1].Clue.empty());
  EXPECT_TRUE(state->Slots[2].Clue.empty());
}

struct InputCase {
  const char* name;
  std::vector<std::string_view> lines;
  int wordCount;
  int gridSize;
  bool usable;
};

class CheckGenerationInputsTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(CheckGenerationInputsTest, RefusesRunsThatCannotSucceed) {
  const InputCase& c = GetParam();
  auto dictionary = std::make_unique<Dictionary>();
  std::string text;
  for (std::string_view line : c.lines) text += Cp1251(line) + "\n";
  LoadDictionary(*dictionary, text);
  const WordIndex index(*dictionary);
  auto state = testing::EmptyState();
  state->GridSize = c.gridSize;
  const GenerationResult result = CheckGenerationInputs(*state, index, c.wordCount);
  EXPECT_EQ(result.status == GenerationStatus::Finished, c.usable);
  EXPECT_EQ(result.message.empty(), c.usable);
}

const std::vector<std::string_view> kFiveWords = {"КОТ - a", "ЛЕС - b", "ДОМ - c", "СОК - d", "НОС - e"};

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckGenerationInputsTest,
    ::testing::Values(InputCase{"Usable", kFiveWords, 5, 20, true},
                      InputCase{"EmptyDictionary", {}, 5, 20, false},
                      InputCase{"OnlyLinesWithoutDash", {"нет тире", "и тут"}, 5, 20, false},
                      InputCase{"NoWordsOfSlotLength", {"ОН - a", "ДЕСЯТЬБУКВ - b", "ЯЩ - c", "АБ - d", "ВГ - e"}, 5, 20, false},
                      InputCase{"FourDistinctWords", {"КОТ - a", "КОТ - b", "ЛЕС - c", "ДОМ - d", "СОК - e"}, 5, 20, false},
                      InputCase{"WordCountBelowFive", kFiveWords, 4, 20, false},
                      InputCase{"WordCountAboveTwenty", kFiveWords, 21, 20, false},
                      InputCase{"GridSizeNotSet", kFiveWords, 5, 0, false},
                      InputCase{"GridTooLarge", kFiveWords, 5, kMaxGridSize + 1, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zoreslov
