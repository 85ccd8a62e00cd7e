#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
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

// A filler on a hand-made layout, seeded, so that each step's outcome is known
// or can be read from the same draws.
struct FillerFixture {
  // minDrawPlaces 0: a plain uniform draw, so that a slot with one crossing
  // letter never misses.
  FillerFixture(std::unique_ptr<Dictionary> d, const std::vector<std::vector<int32_t>>& slots, uint32_t seed = 7,
                int32_t minDrawPlaces = 0)
      : dictionary(std::move(d)), index(*dictionary), state(testing::EmptyState()), random(seed) {
    testing::SetSlots(*state, slots);
    hooks.backtrackDepth = [this](int32_t depth) { depths.push_back(depth); };
    filler.emplace(*state, index, random, hooks, minDrawPlaces);
    filler->begin();
  }

  std::unique_ptr<Dictionary> dictionary;
  WordIndex index;
  std::unique_ptr<CrosswordState> state;
  RandomSource random;
  GenerationHooks hooks;
  std::vector<int32_t> depths;
  std::optional<WordFiller> filler;
};

// A "WORD - clue" text in Windows-1251, loaded as the program loads its text.
std::unique_ptr<Dictionary> DictionaryFromWords(const std::vector<std::string>& utf8Words) {
  std::string text;
  for (const std::string& word : utf8Words) text += Cp1251(word) + " - x\n";
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, text);
  return dictionary;
}

TEST(WordFiller, DrawsAmongTheFittingEntriesWithTheRunsRandomSource) {
  // Slot 0 has no crossing letter yet: every three-letter entry fits, in
  // dictionary order, and the run's random source picks one of the three.
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛОСЬ - b", "ЛЕС - c", "ДОМ - d"}),
                  {Across(0, 0, 3), Down(5, 5, 3)});
  RandomSource draws = f.random;
  const std::vector<int32_t> fitting = {0, 2, 3};
  const int32_t expected = fitting[draws.RandomBelow(3)];
  EXPECT_EQ(f.filler->step(), Step::Placed);
  EXPECT_EQ(f.filler->cursor(0), expected);
  EXPECT_EQ(f.state->Slots[0].Word, f.dictionary->entries[expected].word);
  EXPECT_EQ(f.filler->entriesLeft(0), 2);
  EXPECT_EQ(f.state->VariantCounter, 1);
}

TEST(WordFiller, EveryFittingEntryIsEquallyLikely) {
  // Over many seeds each of four fitting words stands about as often in slot
  // 0; the old scan from a random start took the word after the longest run
  // of entries that do not fit (here ЯРД, after the four-letter words) far
  // more often than the others.
  const std::vector<std::string_view> lines = {"КОТ - a", "ЛЕС - b", "ДОМ - c", "АИСТ - d", "ВОЛК - e",
                                               "ЛИСА - f", "ГУСЬ - g", "ЯРД - h"};
  std::map<Bytes, int> counts;
  const int runs = 4000;
  for (uint32_t seed = 1; seed <= runs; ++seed) {
    auto dictionary = std::make_unique<Dictionary>();
    std::string text;
    for (std::string_view line : lines) text += Cp1251(line) + "\n";
    LoadDictionary(*dictionary, text);
    FillerFixture f(std::move(dictionary), {Across(0, 0, 3), Down(5, 5, 3)}, seed);
    ASSERT_EQ(f.filler->step(), Step::Placed);
    ++counts[f.state->Slots[0].Word];
  }
  ASSERT_EQ(counts.size(), 4u);
  for (const auto& [word, n] : counts) {
    EXPECT_NEAR(n, runs / 4, runs / 20) << testing::Utf8(word);
  }
}

TEST(WordFiller, ASlotWithOneCrossingLetterDrawsOverAtLeastTwelvePlaces) {
  // Slot 1 crosses slot 0 at ЛЕС's Е: one entry, ЕЖИК, fits. Drawn over
  // kMinDrawPlaces places, it is taken about once in twelve tries; else the
  // slot is a dead end and slot 0 draws again (here it has nothing left).
  int placed = 0;
  const int runs = 3000;
  for (uint32_t seed = 1; seed <= runs; ++seed) {
    FillerFixture f(testing::DictionaryFromLines({"ЛЕС - a", "ЕЖИК - b"}), {Across(0, 1, 3), Down(1, 1, 4)}, seed,
                    kMinDrawPlaces);
    ASSERT_EQ(f.filler->step(), Step::Placed);
    const Step second = f.filler->step();
    ASSERT_TRUE(second == Step::Completed || second == Step::DeadEnd);
    placed += second == Step::Completed;
    if (second == Step::DeadEnd) EXPECT_EQ(f.depths, (std::vector<int32_t>{0}));
  }
  EXPECT_NEAR(placed, runs / kMinDrawPlaces, runs / 40);
}

TEST(WordFiller, SkipsWordsAlreadyPlacedEvenFromAnotherEntry) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "КОТ - b", "ЛЕС - c"}),
                    {Across(0, 0, 3), Down(5, 5, 3)}, seed);
    ASSERT_EQ(f.filler->step(), Step::Placed);
    ASSERT_EQ(f.filler->step(), Step::Completed) << "seed " << seed;
    EXPECT_NE(f.state->Slots[1].Word, f.state->Slots[0].Word) << "seed " << seed;
    // Slot 1's pool held only the entries of the other word.
    EXPECT_EQ(f.filler->entriesLeft(1), f.state->Slots[0].Word == Cp1251("ЛЕС") ? 1 : 0) << "seed " << seed;
  }
}

TEST(WordFiller, ComparesLettersAsExactBytes) {
  // Slot 1 crosses slot 0 at its first letter, Е; ЁЖИК must not fit there.
  FillerFixture f(testing::DictionaryFromLines({"ЛЕС - a", "ЁЖИК - b", "ЕЖИК - c"}), {Across(0, 1, 3), Down(1, 1, 4)});
  ASSERT_EQ(f.filler->step(), Step::Placed);
  EXPECT_EQ(f.filler->step(), Step::Completed);
  EXPECT_EQ(f.filler->cursor(1), 2);
  EXPECT_EQ(f.filler->entriesLeft(1), 0);
}

// Slots 0–4 filled and slot 5 stuck, where slot 5 crosses slots 1 and 3 only.
TEST(WordFiller, JumpsBackToTheLatestCrossingSlot) {
  //  0: across row 0, columns 0–5      1: down column 0, rows 0–4
  //  2: down column 4, rows 0–4        3: down column 2, rows 0–4
  //  4: across row 10, columns 10–13   5: across row 4, columns 0–2
  // Each slot has one word that fits but slot 3, which has two: ВЖЖЖЖ leaves
  // nothing for slot 5 (Ж?Ж), ВЖЖЖЯ lets ЖОЯ in. Among the first seeds one
  // draws ВЖЖЖЖ first.
  std::optional<FillerFixture> f;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    f.emplace(testing::DictionaryFromLines({"АБВГДЕ - 0", "АЖЖЖЖ - 1", "ДЖЖЖЖ - 2", "ВЖЖЖЖ - 3", "КОТЫ - 4",
                                            "ВЖЖЖЯ - 5", "ЖОЯ - 6"}),
              std::vector<std::vector<int32_t>>{Across(0, 0, 6), Down(0, 0, 5), Down(4, 0, 5), Down(2, 0, 5),
                                                Across(10, 10, 4), Across(0, 4, 3)},
              seed);
    for (int s = 0; s < 5; ++s) ASSERT_EQ(f->filler->step(), Step::Placed) << "slot " << s;
    if (f->state->Slots[3].Word == Cp1251("ВЖЖЖЖ")) break;
  }
  ASSERT_EQ(f->state->Slots[3].Word, Cp1251("ВЖЖЖЖ"));
  EXPECT_EQ(f->filler->entriesLeft(3), 1);

  const int32_t counter = f->state->VariantCounter;
  ASSERT_EQ(f->filler->step(), Step::DeadEnd);  // nothing fits Ж?Ж
  EXPECT_EQ(f->depths, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(f->filler->currentSlot(), 3);
  EXPECT_EQ(f->state->VariantCounter, counter + 1);
  // The stuck slot and the slot passed over will draw afresh; slot 3 keeps
  // what it has left.
  EXPECT_EQ(f->filler->entriesLeft(5), -1);
  EXPECT_EQ(f->filler->entriesLeft(4), -1);
  EXPECT_EQ(f->filler->entriesLeft(3), 1);
  EXPECT_FALSE(f->state->Slots[4].Filled);
  EXPECT_FALSE(f->state->Slots[3].Filled);
  EXPECT_TRUE(f->state->Slots[2].Filled);
  // Slot 3's crossing letter stays while slot 0 still holds it; its own cells empty.
  EXPECT_EQ(f->state->CellLetters[Cell(2, 0)], Cp1251("В"));
  EXPECT_TRUE(f->state->CellLetters[Cell(2, 1)].empty());
  EXPECT_TRUE(f->state->CellLetters[Cell(2, 4)].empty());
  EXPECT_TRUE(f->state->CellLetters[Cell(10, 10)].empty());
  EXPECT_EQ(f->state->CellLetters[Cell(0, 4)], Cp1251("Ж"));
  EXPECT_TRUE(testing::PartialFillFaults(*f->state).empty());

  // Slot 3 draws the entry it has not tried; the rest then fits.
  ASSERT_EQ(f->filler->step(), Step::Placed);
  EXPECT_EQ(f->state->Slots[3].Word, Cp1251("ВЖЖЖЯ"));
  EXPECT_EQ(f->filler->entriesLeft(3), 0);
  ASSERT_EQ(f->filler->step(), Step::Placed);
  EXPECT_EQ(f->filler->step(), Step::Completed);
  EXPECT_EQ(f->state->Slots[5].Word, Cp1251("ЖОЯ"));
}

TEST(WordFiller, SlotZeroRunningOutAsksForANewLayout) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b"}), {Across(0, 0, 9), Down(0, 0, 3)});
  EXPECT_EQ(f.filler->step(), Step::DeadEnd);
  EXPECT_EQ(f.depths, (std::vector<int32_t>{-1}));
  EXPECT_EQ(f.filler->currentSlot(), 0);
  EXPECT_EQ(f.filler->entriesLeft(0), 0);
  EXPECT_EQ(f.filler->step(), Step::LayoutExhausted);
  EXPECT_GT(f.filler->deadEnds(), kMaxDeadEnds);

  f.filler->begin();
  EXPECT_EQ(f.filler->deadEnds(), 0);
  EXPECT_EQ(f.filler->currentSlot(), 0);
  EXPECT_EQ(f.filler->entriesLeft(0), -1);
}

TEST(WordFiller, GivesUpTheLayoutAfterThreeThousandDeadEnds) {
  // Slot 2 crosses slot 1 at its last letter, Ы, and no word begins with Ы:
  // every word of slot 1 is a dead end for slot 2, and when slot 1 has drawn
  // them all, slot 0 (crossing neither) draws its next word and slot 1
  // starts again: 60 × 61 dead ends would be possible.
  std::vector<std::string> words;
  const std::string letters[] = {"К", "Л", "М", "Н", "П", "Р", "С", "Т", "Ф", "Х"};
  for (int i = 0; i < 60; ++i) {
    words.push_back(letters[i % 10] + "О" + letters[i / 10]);         // three letters, for slots 0 and 2
    words.push_back(letters[i % 10] + "А" + letters[i / 10] + "Ы");   // four, ending in Ы, for slot 1
  }
  FillerFixture f(DictionaryFromWords(words), {Across(0, 0, 3), Across(0, 5, 4), Down(3, 5, 3)});
  int deadEnds = 0;
  Step step = Step::Placed;
  while (step != Step::LayoutExhausted && deadEnds <= kMaxDeadEnds + 5) {
    step = f.filler->step();
    deadEnds += step == Step::DeadEnd;
  }
  EXPECT_EQ(step, Step::LayoutExhausted);
  EXPECT_EQ(deadEnds, kMaxDeadEnds);
}

TEST(WordFiller, StopsBeforeAStepOnceInterrupted) {
  FillerFixture f(testing::DictionaryFromLines({"КОТ - a", "ЛЕС - b"}), {Across(0, 0, 3), Down(5, 5, 3)});
  f.hooks.processEvents = [&] { RequestInterrupt(*f.state); };
  EXPECT_EQ(f.filler->step(), Step::Interrupted);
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
