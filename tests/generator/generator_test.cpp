#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "bench/layout_census.h"
#include "bench/reference_search.h"
#include "core/layout.h"
#include "core/run_control.h"
#include "core/word_filler.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

using testing::Cp1251;
using testing::Utf8;

// Everything a generation leaves or reports, to compare two searches.
struct Trace {
  GenerationStatus status{};
  int32_t counter = 0;
  int layouts = 0;
  std::vector<int32_t> depths;
  std::vector<Bytes> words, clues;
  std::vector<std::vector<int32_t>> cells;
  std::vector<Bytes> cellLetters;
  int32_t nextDraw = 0;  // where the random stream stands afterwards
  bool operator==(const Trace&) const = default;
};

template <typename Generate>
Trace Record(CrosswordState& state, uint32_t seed, Generate generate) {
  Trace trace;
  GenerationHooks hooks;
  hooks.layoutFinished = [&] { ++trace.layouts; };
  hooks.backtrackDepth = [&](int32_t depth) { trace.depths.push_back(depth); };
  RandomSource random(seed);
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  trace.status = generate(random, hooks).status;
  trace.counter = state.VariantCounter;
  for (int s = 0; s < state.SlotCount; ++s) {
    trace.words.push_back(state.Slots[s].Word);
    trace.clues.push_back(state.Slots[s].Clue);
    trace.cells.emplace_back(state.Slots[s].Cells.begin(), state.Slots[s].Cells.begin() + state.Slots[s].Length);
  }
  trace.cellLetters.assign(state.CellLetters.begin(), state.CellLetters.begin() + kStoredCells);
  trace.nextDraw = random.RandomBelow(1 << 30);
  return trace;
}

class SearchIdentityTest : public ::testing::TestWithParam<std::tuple<int, LayoutRule>> {};

// Small enough that a slot drawing among all its fitting entries still runs
// out, slot 0 included, and layouts are given up; large enough that twenty
// words still fit in seconds.
constexpr int kIdentityDictionaryLines = 300;

// The indexed search must make exactly the crosswords, dead ends, counters and
// random draws of the entry-by-entry scan, on layouts of either rule (the
// newspaper one loosely crossed, on so small a dictionary).
TEST_P(SearchIdentityTest, IndexedSearchMatchesTheEntryByEntryScan) {
  const auto [wordCount, rule] = GetParam();
  // Small alphabet: crossings often fit and words repeat; small dictionary:
  // many dead ends, jumps from slot 0 and new layouts.
  auto dictionary = testing::SyntheticDictionary(kIdentityDictionaryLines, 10, 11);
  const WordIndex index(*dictionary);
  auto state = testing::EmptyState();
  int jumpsFromSlotZero = 0, newLayouts = 0, deadEnds = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const uint32_t runSeed = seed * 1000 + wordCount;
    const Trace fast = Record(*state, runSeed, [&](RandomSource& random, const GenerationHooks& hooks) {
      return GenerateCrossword(*state, index, random, wordCount, hooks, rule);
    });
    EXPECT_TRUE(testing::FinishedCrosswordFaults(*state).empty()) << "seed " << runSeed;
    if (rule == LayoutRule::Newspaper) {
      const LayoutCensus census = TakeLayoutCensus(*state);
      EXPECT_EQ(census.touching + census.sharedInLine, 0) << "seed " << runSeed;
    }
    const Trace scan = Record(*state, runSeed, [&](RandomSource& random, const GenerationHooks& hooks) {
      return ReferenceGenerateCrossword(*state, *dictionary, random, wordCount, hooks, rule);
    });
    ASSERT_EQ(fast.status, GenerationStatus::Finished);
    EXPECT_TRUE(fast == scan) << "seed " << runSeed << ": counters " << fast.counter << " and " << scan.counter
                              << ", layouts " << fast.layouts << " and " << scan.layouts;
    jumpsFromSlotZero += static_cast<int>(std::count(fast.depths.begin(), fast.depths.end(), -1));
    newLayouts += fast.layouts - 1;
    deadEnds += static_cast<int>(fast.depths.size());
  }
  EXPECT_GT(deadEnds, 0);
  // Loosely crossed newspaper layouts fill more easily: only the larger ones
  // reach slot 0's end and new layouts on these seeds.
  if (wordCount >= (rule == LayoutRule::Original ? 8 : 10)) {
    EXPECT_GT(jumpsFromSlotZero, 0);
    EXPECT_GT(newLayouts, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWordCount, SearchIdentityTest,
                         ::testing::Combine(::testing::Range(kMinWordCount, kMaxWordCount + 1),
                                            ::testing::Values(LayoutRule::Original, LayoutRule::Newspaper)),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) == LayoutRule::Original ? "Original" : "Newspaper");
                         });

// Common short words: a dictionary that no dictionary update can change.
std::unique_ptr<Dictionary> HandMadeDictionary() {
  return testing::DictionaryFromLines({
      "КОТ - Домашний зверь",   "ЛЕС - Много деревьев",  "ДОМ - Жилище",          "СОК - Напиток из плодов",
      "НОС - Часть лица",       "РОТ - Часть лица",      "ТОК - Электричество",   "КОН - Ставка в игре",
      "СОН - Отдых ночью",      "ЛОТ - Предмет торгов",  "МОСТ - Через реку",     "ЛИСТ - На дереве",
      "КРОТ - Роет норы",       "СТОЛ - Мебель",         "СЛОН - Большой зверь",  "ТОРТ - Сладкое",
      "НОТА - Знак музыки",     "РОСА - Утренняя влага", "ОСА - Жалит",           "ОКО - Глаз",
      "ЛЕТО - Время года",      "СЕНО - Сушёная трава",  "ТЕСТО - Для пирога",    "МЕСТО - Где что-то стоит",
      "ОКНО - В стене",         "КИНО - Фильм",          "ВИНО - Напиток",        "СИЛА - Мощь",
      "ЛИСА - Рыжий зверь",     "КОСА - Причёска",       "РОЗА - Цветок",         "ТИНА - В пруду",
      "СЕТЬ - Для рыбы",        "НЕБО - Над нами",       "ВОЛК - Серый зверь",    "КОЛОС - У пшеницы",
      "СОРТ - Вид",             "ТРОС - Канат",          "РОСТ - Высота",         "КЛЁН - Дерево",
      "НИТКА - Для шитья",      "ОСЕНЬ - Время года",    "ЛОСЬ - Лесной зверь",   "САНИ - Зимний транспорт",
      "ТАЛОН - Купон",          "СТАНОК - Машина",       "ОСТРОВ - Среди моря",   "КАРТА - Для путника",
      "ВЕСНА - Время года",     "СОСНА - Хвойное дерево", "ТРАВА - На лугу",      "ЛАСКА - Нежность",
  });
}

// What a fixed seed makes from a fixed dictionary on the original layout
// rules; a change here changes every crossword `--layout parts` makes.
TEST(GenerateCrossword, GoldenCrosswordOfAFixedSeed) {
  auto dictionary = HandMadeDictionary();
  auto state = testing::EmptyState();
  RandomSource random(2024);
  const GenerationResult result = GenerateCrossword(*state, *dictionary, random, 6, {}, LayoutRule::Original);
  ASSERT_EQ(result.status, GenerationStatus::Finished);
  EXPECT_TRUE(testing::FinishedCrosswordFaults(*state).empty());
  std::vector<std::string> words;
  for (int s = 0; s < state->SlotCount; ++s) {
    words.push_back(Utf8(state->Slots[s].Word) + "@" + std::to_string(state->Slots[s].Cells[0]) +
                    (IsHorizontal(*state, s) ? "+" : "|"));
  }
  // Pinned anew when the slots began to draw uniformly among the entries that
  // fit (over twelve places at least with one crossing letter) instead of
  // taking the next fitting one after a random start.
  EXPECT_EQ(words, (std::vector<std::string>{"ТЕСТО@122|", "КОЛОС@66+", "РОСТ@3+", "СТОЛ@62|", "ЛИСТ@65+",
                                              "РОСА@3|"}));
  EXPECT_EQ(state->VariantCounter, 1611);
  EXPECT_EQ(Utf8(state->Slots[0].Clue), "Для пирога");
  EXPECT_EQ(Utf8(state->Slots[5].Clue), "Утренняя влага");
}

// The same for the newspaper layout, the one the program makes; on a
// dictionary large enough for densely crossed layouts. Pinned anew when the
// search began to draw among the fitting entries instead of scanning on.
TEST(GenerateCrossword, GoldenNewspaperCrosswordOfAFixedSeed) {
  auto dictionary = testing::SyntheticDictionary(kDenseLayoutEntries, 10, 11);
  auto state = testing::EmptyState();
  RandomSource random(2024);
  const GenerationResult result = GenerateCrossword(*state, *dictionary, random, 6, {}, LayoutRule::Newspaper);
  ASSERT_EQ(result.status, GenerationStatus::Finished);
  EXPECT_TRUE(testing::FinishedCrosswordFaults(*state).empty());
  std::vector<std::string> words;
  for (int s = 0; s < state->SlotCount; ++s) {
    words.push_back(Utf8(state->Slots[s].Word) + "@" + std::to_string(state->Slots[s].Cells[0]) +
                    (IsHorizontal(*state, s) ? "+" : "|"));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"СРТАРЕИС@12+", "РНОИЛИОА@54+", "ТЕРАОНИ@90|", "ОНСНИЛЕ@150|",
                                              "СИЕЛЕ@76+", "АТВРА@51|"}));
  EXPECT_EQ(state->VariantCounter, 39);
}

// The same identity on densely crossed newspaper layouts, which only a
// dictionary of kDenseLayoutEntries entries or more is given.
TEST(SearchIdentity, IndexedSearchMatchesTheScanOnDenselyCrossedLayouts) {
  auto dictionary = testing::SyntheticDictionary(kDenseLayoutEntries, 10, 12);
  const WordIndex index(*dictionary);
  auto state = testing::EmptyState();
  for (int wordCount : {8, 14, 20}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      const uint32_t runSeed = seed * 1000 + wordCount;
      const Trace fast = Record(*state, runSeed, [&](RandomSource& random, const GenerationHooks& hooks) {
        return GenerateCrossword(*state, index, random, wordCount, hooks, LayoutRule::Newspaper);
      });
      EXPECT_TRUE(testing::FinishedCrosswordFaults(*state).empty()) << "seed " << runSeed;
      EXPECT_TRUE(LayoutCrossedEnough(*state)) << "seed " << runSeed;
      const Trace scan = Record(*state, runSeed, [&](RandomSource& random, const GenerationHooks& hooks) {
        return ReferenceGenerateCrossword(*state, *dictionary, random, wordCount, hooks, LayoutRule::Newspaper);
      });
      ASSERT_EQ(fast.status, GenerationStatus::Finished);
      EXPECT_TRUE(fast == scan) << "seed " << runSeed;
    }
  }
}

// No search step runs once a hook has asked to stop; a layout in progress is
// completed first. On the original layout, whose crosswords keep the search
// on this dictionary busy past every stop tried.
TEST(GenerateCrossword, InterruptionStopsBeforeTheNextStep) {
  auto dictionary = testing::SyntheticDictionary(400, 10, 11);
  const WordIndex index(*dictionary);
  auto state = testing::EmptyState();
  int stopsInTheSearch = 0;
  for (int stopAt : {1, 2, 40, 300, 650}) {
    int calls = 0, started = 0, ended = 0, callsAfterLayoutEnd = 0;
    bool layoutEndedAfterStop = false;
    GenerationHooks hooks;
    hooks.processEvents = [&] {
      callsAfterLayoutEnd += layoutEndedAfterStop;
      if (++calls == stopAt) RequestInterrupt(*state);
    };
    hooks.layoutFinished = [&] { layoutEndedAfterStop = layoutEndedAfterStop || calls >= stopAt; };
    hooks.searchStarted = [&] { ++started; };
    hooks.searchEnded = [&] { ++ended; };
    RandomSource random(5);
    state->InterruptRequested = false;
    const GenerationResult result = GenerateCrossword(*state, index, random, 20, hooks, LayoutRule::Original);
    SCOPED_TRACE("stop at call " + std::to_string(stopAt));
    EXPECT_EQ(result.status, GenerationStatus::Interrupted);
    EXPECT_EQ(callsAfterLayoutEnd, 0);
    EXPECT_LE(calls - stopAt, kLayoutCycles);
    if (!layoutEndedAfterStop) {  // asked during a search step
      EXPECT_EQ(calls, stopAt);
      ++stopsInTheSearch;
    }
    EXPECT_EQ(started, ended);
    EXPECT_TRUE(testing::PartialFillFaults(*state).empty());
    for (int s = 0; s < state->SlotCount && state->Slots[s].Filled; ++s) EXPECT_FALSE(state->Slots[s].Clue.empty());
  }
  EXPECT_GT(stopsInTheSearch, 0);
}

TEST(GenerateCrossword, ReportsEveryCounterValue) {
  auto dictionary = testing::SyntheticDictionary(400, 10, 11);
  auto state = testing::EmptyState();
  std::vector<int32_t> reported;
  GenerationHooks hooks;
  hooks.counterChanged = [&](int32_t value) { reported.push_back(value); };
  RandomSource random(9);
  ASSERT_EQ(GenerateCrossword(*state, *dictionary, random, 15, hooks).status, GenerationStatus::Finished);
  ASSERT_FALSE(reported.empty());
  for (size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], static_cast<int32_t>(i) + 1);
  EXPECT_EQ(reported.back(), state->VariantCounter);
}

TEST(GenerateCrossword, EmptyDictionaryFailsAtOnce) {
  auto dictionary = std::make_unique<Dictionary>();
  auto state = testing::EmptyState();
  RandomSource random(1);
  const GenerationResult result = GenerateCrossword(*state, *dictionary, random, 10, {});
  EXPECT_EQ(result.status, GenerationStatus::Failed);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(state->VariantCounter, 0);
}

}  // namespace
}  // namespace zoreslov
