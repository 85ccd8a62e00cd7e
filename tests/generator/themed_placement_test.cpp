// The themed placement on many seeds and lists: every result must be a
// crossword every reader takes (letters agree, cells numbered column ×
// GridSize + row, slots ranked, clue lines, file round trip) and must look
// like a printed themed crossword (each word crosses another, no two words
// touch except where they cross).
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "core/random_source.h"
#include "core/run_control.h"
#include "core/themed_placement.h"
#include "core/word_list.h"
#include "persistence/crossword_format.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

using testing::Cp1251;
using testing::EmptyState;

// A small share of the default budget: the tests run many searches.
constexpr double kTestEffort = 0.02;

const char* const kThemes[] = {
    "ЯНВАРЬ ФЕВРАЛЬ МАРТ АПРЕЛЬ МАЙ ИЮНЬ ИЮЛЬ АВГУСТ СЕНТЯБРЬ ОКТЯБРЬ НОЯБРЬ ДЕКАБРЬ",
    "ЖЕЛЕЗО МЕДЬ ОЛОВО СВИНЕЦ ЦИНК ЗОЛОТО СЕРЕБРО ПЛАТИНА НИКЕЛЬ ХРОМ ТИТАН АЛЮМИНИЙ ВОЛЬФРАМ РТУТЬ КОБАЛЬТ",
    "ВОРОБЕЙ СИНИЦА СОРОКА ВОРОНА ГОЛУБЬ ДЯТЕЛ СОВА ФИЛИН ЛАСТОЧКА СКВОРЕЦ ГРАЧ ЦАПЛЯ АИСТ ЖУРАВЛЬ ЛЕБЕДЬ "
    "СНЕГИРЬ КЛЕСТ ИВОЛГА КУКУШКА ЧАЙКА",
    "РОССИЯ ФРАНЦИЯ ГЕРМАНИЯ ИТАЛИЯ ИСПАНИЯ ПОРТУГАЛИЯ НОРВЕГИЯ ШВЕЦИЯ ФИНЛЯНДИЯ ПОЛЬША ВЕНГРИЯ ГРЕЦИЯ "
    "ЕГИПЕТ КИТАЙ ЯПОНИЯ ИНДИЯ БРАЗИЛИЯ КАНАДА МЕКСИКА ПЕРУ ЧИЛИ КУБА ИРАН ИРАК ОМАН ЛАОС МАЛИ ЧАД",
    "МЕРКУРИЙ ВЕНЕРА ЗЕМЛЯ МАРС ЮПИТЕР САТУРН УРАН НЕПТУН ЛУНА СОЛНЦЕ КОМЕТА",
};

std::vector<std::string> Split(const char* utf8) {
  std::vector<std::string> words;
  std::string word;
  for (const char* p = utf8;; ++p) {
    if (*p == ' ' || *p == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*p == 0) break;
    } else {
      word += *p;
    }
  }
  return words;
}

std::unique_ptr<Dictionary> ListDictionary(const std::vector<std::string>& utf8Words) {
  std::string text;
  for (const std::string& w : utf8Words) text += w + " - Подсказка к слову " + w + "\n";
  const WordList list = ReadWordList(text);
  auto dictionary = std::make_unique<Dictionary>();
  LoadWordListDictionary(*dictionary, list);
  return dictionary;
}

// A random pick from all themes together: words from different topics.
std::vector<std::string> RandomPick(uint32_t seed, size_t count) {
  std::vector<std::string> all;
  for (const char* theme : kThemes) {
    for (const std::string& w : Split(theme)) all.push_back(w);
  }
  RandomSource random(seed);
  for (size_t i = all.size(); i > 1; --i) std::swap(all[i - 1], all[random.RandomBelow(static_cast<int32_t>(i))]);
  all.resize(std::min(count, all.size()));
  return all;
}

// Every broken property, one line each.
std::vector<std::string> ThemedFaults(const CrosswordState& state, const Dictionary& dictionary) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& text) { faults.push_back(text); };
  const int g = state.GridSize;
  std::vector<std::vector<int>> slotsOn(size_t(g) * g);
  std::set<std::string> words;
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    const std::string name = "slot " + std::to_string(s + 1) + ": ";
    if (!slot.Filled) fault(name + "not filled");
    if (slot.Length < 2 || slot.Length != static_cast<int>(slot.Word.size())) fault(name + "length");
    if (!words.insert(slot.Word).second) fault(name + "repeated word");
    if (s > 0 && slot.Length > state.Slots[s - 1].Length) fault(name + "not ranked longest first");
    const int step = slot.Length > 1 ? slot.Cells[1] - slot.Cells[0] : 1;
    if (step != 1 && step != g) fault(name + "neither across nor down");
    for (int i = 0; i < slot.Length; ++i) {
      const int32_t cell = slot.Cells[i];
      if (cell < 0 || cell >= g * g) {
        fault(name + "cell outside the grid");
        continue;
      }
      if (i > 0 && cell - slot.Cells[i - 1] != step) fault(name + "not a straight run");
      if (step == 1 && cell / g != slot.Cells[0] / g) fault(name + "runs past the bottom");
      slotsOn[cell].push_back(s);
      if (state.CellLetters[cell] != std::string(1, slot.Word[i]) || slot.Letters[i] != slot.Word[i]) {
        fault(name + "letter disagrees");
      }
    }
    for (int i = slot.Length; i < kLayoutColumns; ++i) {
      if (slot.Cells[i] != -1) fault(name + "cells after the word are not -1");
    }
    if (state.SlotCells[s][0] != slot.Cells[0]) fault(name + "SlotCells differs from Cells");
    bool found = false;
    for (int e = 0; e < dictionary.DictionaryCount; ++e) {
      if (dictionary.entries[e].word == slot.Word) found = dictionary.entries[e].clue == slot.Clue;
    }
    if (!found) fault(name + "clue is not the word's own");
  }
  for (int c = 0; c < g * g; ++c) {
    if (slotsOn[c].size() > 2) fault("cell " + std::to_string(c) + " in more than two slots");
    if (slotsOn[c].empty() != state.CellLetters[c].empty()) fault("cell " + std::to_string(c) + " letter without word");
    if (slotsOn[c].size() == 2) {
      const int a = slotsOn[c][0], b = slotsOn[c][1];
      if (IsHorizontal(state, a) == IsHorizontal(state, b)) fault("parallel words share cell " + std::to_string(c));
      for (int s : {a, b}) {
        const Slot& slot = state.Slots[s];
        const int i = static_cast<int>(std::find(slot.Cells.begin(), slot.Cells.end(), c) - slot.Cells.begin());
        if (slot.Coverage[i] != 2 || slot.CrossingSlot[c] != (s == a ? b : a)) fault("crossing tables at " + std::to_string(c));
      }
    }
  }
  // Each word crosses another, and the crossword is in one piece.
  std::vector<bool> reached(state.SlotCount, false);
  std::vector<int> queue{0};
  if (state.SlotCount > 0) reached[0] = true;
  while (!queue.empty()) {
    const int s = queue.back();
    queue.pop_back();
    for (int i = 0; i < state.Slots[s].Length; ++i) {
      for (int t : slotsOn[state.Slots[s].Cells[i]]) {
        if (!reached[t]) reached[t] = true, queue.push_back(t);
      }
    }
  }
  for (int s = 0; s < state.SlotCount; ++s) {
    if (!reached[s]) fault("slot " + std::to_string(s + 1) + " crosses no word of the crossword");
  }
  // No touching: two letter cells side by side are consecutive letters of one word.
  auto consecutive = [&](int a, int b) {
    for (int s : slotsOn[a]) {
      const Slot& slot = state.Slots[s];
      for (int i = 0; i + 1 < slot.Length; ++i) {
        if (slot.Cells[i] == a && slot.Cells[i + 1] == b) return true;
      }
    }
    return false;
  };
  for (int column = 0; column < g; ++column) {
    for (int row = 0; row < g; ++row) {
      const int c = column * g + row;
      if (state.CellLetters[c].empty()) continue;
      if (row + 1 < g && !state.CellLetters[c + 1].empty() && !consecutive(c, c + 1)) {
        fault("letters touch down at " + std::to_string(c));
      }
      if (column + 1 < g && !state.CellLetters[c + g].empty() && !consecutive(c, c + g)) {
        fault("letters touch across at " + std::to_string(c));
      }
    }
  }
  return faults;
}

struct ListCase {
  std::string name;
  std::vector<std::string> words;
  int asked;
};

std::vector<ListCase> ListCases() {
  std::vector<ListCase> cases;
  int t = 0;
  for (const char* theme : kThemes) {
    const auto words = Split(theme);
    cases.push_back({"Theme" + std::to_string(t++), words, std::min<int>(20, static_cast<int>(words.size()))});
  }
  for (uint32_t seed : {1u, 2u, 3u}) cases.push_back({"Pick20Seed" + std::to_string(seed), RandomPick(seed, 20), 20});
  cases.push_back({"Pick60", RandomPick(7, 60), 60});
  cases.push_back({"Pick40Asked12", RandomPick(9, 40), 12});
  cases.push_back({"Pick80Asked20", RandomPick(11, 80), 20});  // the search gets a sample of 60
  return cases;
}

class ThemedPlacement : public ::testing::TestWithParam<ListCase> {};

TEST_P(ThemedPlacement, EveryResultIsAValidThemedCrosswordThatSurvivesTheFile) {
  const ListCase& c = GetParam();
  const auto dictionary = ListDictionary(c.words);
  auto state = EmptyState();
  auto reread = EmptyState();
  RandomSource random;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ThemedOutcome outcome = RunThemedPlacement(*state, *dictionary, random, seed, c.asked, {}, kTestEffort);
    ASSERT_EQ(outcome.result.status, GenerationStatus::Finished) << outcome.result.message;
    EXPECT_GE(state->SlotCount, 2);
    EXPECT_LE(state->SlotCount, c.asked);
    if (outcome.unplaced.empty()) {
      EXPECT_EQ(state->SlotCount, std::min<int>(c.asked, static_cast<int>(c.words.size())));
    } else {
      EXPECT_EQ(state->SlotCount + static_cast<int>(outcome.unplaced.size()), static_cast<int>(c.words.size()));
    }
    const auto faults = ThemedFaults(*state, *dictionary);
    EXPECT_TRUE(faults.empty()) << faults.front() << " (" << faults.size() << " faults)";

    ComposeClueLines(*state);
    for (int s = 0; s < state->SlotCount; ++s) {
      const std::string line = testing::Utf8(state->ClueLines[s + 1]);
      EXPECT_EQ(line.rfind(std::to_string(s + 1) + ". Подсказка к слову ", 0), 0u) << line;
    }

    const PictureSize size{400, 300};
    PictureSize readSize;
    ASSERT_FALSE(ParseCrosswordFile(ComposeCrosswordFile(*state, size), *reread, readSize).refused);
    EXPECT_EQ(reread->SlotCount, state->SlotCount);
    for (int s = 0; s < state->SlotCount; ++s) {
      EXPECT_EQ(reread->Slots[s].Word, state->Slots[s].Word);
      EXPECT_EQ(reread->Slots[s].Cells, state->Slots[s].Cells);
      EXPECT_EQ(reread->Slots[s].Clue, state->Slots[s].Clue);
      EXPECT_EQ(IsHorizontal(*reread, s), IsHorizontal(*state, s));
    }
    EXPECT_EQ(reread->CellLetters, state->CellLetters);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, ThemedPlacement, ::testing::ValuesIn(ListCases()),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// The grid held at each size from 20 to 31 (smallest and largest grid the
// same): a 60-word list fills it as far as it goes, and the crossword keeps
// every property at that size, its numbering and its file round trip.
class ThemedGridSize : public ::testing::TestWithParam<int> {};

TEST_P(ThemedGridSize, TheCrosswordHoldsAtEverySizeAndSurvivesTheFile) {
  const int size = GetParam();
  const auto dictionary = ListDictionary(RandomPick(7, 60));
  auto state = EmptyState();
  auto reread = EmptyState();
  RandomSource random;
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ThemedOutcome outcome =
        RunThemedPlacement(*state, *dictionary, random, seed, 60, {}, kTestEffort, {size, size});
    ASSERT_EQ(outcome.result.status, GenerationStatus::Finished) << outcome.result.message;
    ASSERT_EQ(state->GridSize, size);
    EXPECT_GE(state->SlotCount, 25);
    EXPECT_EQ(state->SlotCount + static_cast<int>(outcome.unplaced.size()), 60);
    const auto faults = ThemedFaults(*state, *dictionary);
    EXPECT_TRUE(faults.empty()) << faults.front() << " (" << faults.size() << " faults)";
    // The letters stand in the middle of the grid, clear of no edge by more
    // than a cell's rounding.
    int left = size, right = -1, top = size, bottom = -1;
    for (int c = 0; c < size * size; ++c) {
      if (state->CellLetters[c].empty()) continue;
      left = std::min(left, c / size), right = std::max(right, c / size);
      top = std::min(top, c % size), bottom = std::max(bottom, c % size);
    }
    EXPECT_LE(std::abs(left - (size - 1 - right)), 1);
    EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1);

    ComposeClueLines(*state);
    for (int s = 0; s < state->SlotCount; ++s) {
      const std::string line = testing::Utf8(state->ClueLines[s + 1]);
      EXPECT_EQ(line.rfind(std::to_string(s + 1) + ". Подсказка к слову ", 0), 0u) << line;
    }

    PictureSize readSize;
    ASSERT_FALSE(ParseCrosswordFile(ComposeCrosswordFile(*state, PictureSize{600, 600}), *reread, readSize).refused);
    EXPECT_EQ(reread->GridSize, size);
    EXPECT_EQ(reread->SlotCount, state->SlotCount);
    for (int s = 0; s < state->SlotCount; ++s) {
      EXPECT_EQ(reread->Slots[s].Word, state->Slots[s].Word);
      EXPECT_EQ(reread->Slots[s].Cells, state->Slots[s].Cells);
      EXPECT_EQ(IsHorizontal(*reread, s), IsHorizontal(*state, s));
    }
    EXPECT_EQ(reread->CellLetters, state->CellLetters);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemedGridSize, ::testing::Range(kStandardGridSize, kMaxGridSize + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Grid" + std::to_string(info.param); });

// A long list grows the grid until every word fits; a short one stays on the
// standard grid. The run starts from the standard grid either way.
TEST(ThemedPlacementRun, TheGridGrowsWithTheList) {
  auto state = EmptyState();
  RandomSource random;
  const auto sixty = ListDictionary(RandomPick(7, 60));
  const ThemedOutcome grown = RunThemedPlacement(*state, *sixty, random, 1, 60, {}, 0.2);
  ASSERT_EQ(grown.result.status, GenerationStatus::Finished);
  EXPECT_EQ(state->SlotCount, 60);
  EXPECT_GT(state->GridSize, kStandardGridSize);
  EXPECT_LE(state->GridSize, kMaxGridSize);
  const int grownSize = state->GridSize;
  EXPECT_TRUE(ThemedFaults(*state, *sixty).empty());

  // A grid a few sizes smaller cannot take them all.
  RunThemedPlacement(*state, *sixty, random, 1, 60, {}, 0.2, {grownSize - 3, grownSize - 3});
  EXPECT_LT(state->SlotCount, 60);

  const auto twenty = ListDictionary(RandomPick(7, 20));
  ASSERT_EQ(RunThemedPlacement(*state, *twenty, random, 1, 20, {}, 0.2).result.status, GenerationStatus::Finished);
  EXPECT_EQ(state->SlotCount, 20);
  EXPECT_EQ(state->GridSize, kStandardGridSize);
}

// Slot by slot: word and cells.
std::vector<std::pair<Bytes, std::vector<int32_t>>> Slots(const CrosswordState& state) {
  std::vector<std::pair<Bytes, std::vector<int32_t>>> slots;
  for (int s = 0; s < state.SlotCount; ++s) {
    const Slot& slot = state.Slots[s];
    slots.emplace_back(slot.Word, std::vector<int32_t>(slot.Cells.begin(), slot.Cells.begin() + slot.Length));
  }
  return slots;
}

TEST(ThemedPlacementRun, TheSameSeedGivesTheSameCrossword) {
  const auto dictionary = ListDictionary(RandomPick(4, 20));
  auto a = EmptyState();
  auto b = EmptyState();
  RandomSource random;
  const ThemedOutcome first = RunThemedPlacement(*a, *dictionary, random, 42, 20, {}, 0.2);
  const ThemedOutcome second = RunThemedPlacement(*b, *dictionary, random, 42, 20, {}, 0.2);
  EXPECT_EQ(Slots(*a), Slots(*b));
  EXPECT_EQ(a->CellLetters, b->CellLetters);
  EXPECT_EQ(first.steps, second.steps);
  RunThemedPlacement(*b, *dictionary, random, 43, 20, {}, 0.2);
  EXPECT_NE(Slots(*a), Slots(*b));
}

// A layout's crossings: cells of two slots.
int Crossings(const CrosswordState& state) {
  std::vector<int> on(size_t(state.GridSize) * state.GridSize, 0);
  int crossings = 0;
  for (int s = 0; s < state.SlotCount; ++s) {
    for (int i = 0; i < state.Slots[s].Length; ++i) crossings += ++on[state.Slots[s].Cells[i]] == 2;
  }
  return crossings;
}

// The search is worth its steps: on the metals (15 words) it finds far more
// than the 14 crossings that merely join the words, and more with more steps.
TEST(ThemedPlacementRun, MoreStepsFindADenserCrossword) {
  const auto dictionary = ListDictionary(Split(kThemes[1]));
  auto state = EmptyState();
  RandomSource random;
  int little = 0;
  int more = 0;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    ASSERT_EQ(RunThemedPlacement(*state, *dictionary, random, seed, 15, {}, 0.002).result.status,
              GenerationStatus::Finished);
    little += Crossings(*state);
    ASSERT_EQ(RunThemedPlacement(*state, *dictionary, random, seed, 15, {}, 0.2).result.status,
              GenerationStatus::Finished);
    ASSERT_EQ(state->SlotCount, 15);
    more += Crossings(*state);
  }
  EXPECT_GT(more, little);
  EXPECT_GE(more, 3 * 17) << little;
}

TEST(ThemedPlacementRun, WordsWithNoSharedLetterEndWithAClearMessage) {
  // No two of these words share a letter.
  const auto dictionary = ListDictionary({"АБВ", "ГДЕ", "ЖЗИ", "КЛМ", "НОП", "РСТ"});
  auto state = EmptyState();
  RandomSource random;
  const ThemedOutcome outcome = RunThemedPlacement(*state, *dictionary, random, 1, 6, {});
  EXPECT_EQ(outcome.result.status, GenerationStatus::Failed);
  EXPECT_NE(outcome.result.message.find("не пересекаются"), std::string::npos) << outcome.result.message;
  EXPECT_LT(outcome.steps, 100);  // nothing to search, no spin

  const auto one = ListDictionary({"КОТ"});
  EXPECT_EQ(RunThemedPlacement(*state, *one, random, 1, 5, {}).result.status, GenerationStatus::Failed);
}

TEST(ThemedPlacementRun, AShortListSaysSoAndUsesAllWordsWhileTheOddOneOutIsListed) {
  // ЭХО shares no letter with the others: it can never be placed.
  const auto dictionary = ListDictionary({"МАРТ", "АПРЕЛЬ", "МАЙ", "ИЮЛЬ", "ЛИРА", "ЭХО"});
  auto state = EmptyState();
  RandomSource random;
  const ThemedOutcome outcome = RunThemedPlacement(*state, *dictionary, random, 3, 20, {}, kTestEffort);
  ASSERT_EQ(outcome.result.status, GenerationStatus::Finished);
  EXPECT_EQ(outcome.usable, 6);
  EXPECT_NE(outcome.notice.find("только 6 слов, а задано 20"), std::string::npos) << outcome.notice;
  std::vector<std::string> unplaced;
  for (int32_t e : outcome.unplaced) unplaced.push_back(testing::Utf8(dictionary->entries[e].word));
  EXPECT_TRUE(std::find(unplaced.begin(), unplaced.end(), "ЭХО") != unplaced.end());
  EXPECT_EQ(state->SlotCount + static_cast<int>(unplaced.size()), 6);
}

// Made-up words of minLength … maxLength letters from the first `letters`
// letters of the alphabet, drawn by the seed.
std::vector<std::string> MadeUpWords(uint32_t seed, int count, int letters, int minLength, int maxLength) {
  RandomSource random(seed);
  std::vector<std::string> words;
  while (static_cast<int>(words.size()) < count) {
    Bytes word;
    for (int i = 0, n = minLength + random.RandomBelow(maxLength - minLength + 1); i < n; ++i) {
      word += static_cast<char>(0xC0 + random.RandomBelow(letters));
    }
    const std::string utf8 = Cp1251ToUtf8(word);
    if (std::find(words.begin(), words.end(), utf8) == words.end()) words.push_back(utf8);
  }
  return words;
}

// Short words of a few letters crowded on a small grid: the neighbourhood
// search often takes out a word that crossed two others at neighbouring
// letters, which then stand side by side unless a word runs through both.
// These runs once ended so.
TEST(ThemedPlacementRun, AWordTakenOutLeavesNoTwoOthersSideBySide) {
  struct Run {
    uint32_t seed;
    int gridSize, count, letters, minLength, maxLength;
    int64_t steps;
  };
  for (const Run& run : {Run{70, 10, 30, 6, 2, 5, 200'000}, Run{181, 10, 30, 6, 2, 5, 200'000},
                         Run{53, 10, 40, 6, 2, 4, 200'000}, Run{13, 12, 40, 6, 2, 5, 100'000},
                         Run{29, 12, 40, 6, 2, 5, 100'000}}) {
    SCOPED_TRACE("seed " + std::to_string(run.seed));
    const auto dictionary =
        ListDictionary(MadeUpWords(run.seed * 7 + 1, run.count, run.letters, run.minLength, run.maxLength));
    auto state = EmptyState();
    RandomSource random;
    const double effort = double(run.steps) / double(kThemedStepsPerWord * run.count);
    ASSERT_EQ(RunThemedPlacement(*state, *dictionary, random, run.seed, run.count, {}, effort,
                                 {run.gridSize, run.gridSize})
                  .result.status,
              GenerationStatus::Finished);
    const auto faults = ThemedFaults(*state, *dictionary);
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
}

// A stop asked for while the search runs ends it at once, in the beam search
// or in the neighbourhood search: no step is spent after it.
TEST(ThemedPlacementRun, TheSearchStopsAtOnceWhenAsked) {
  const auto words = RandomPick(5, 60);
  std::vector<Bytes> bytes;
  for (const std::string& w : words) bytes.push_back(Cp1251(w));
  const std::vector<std::string_view> views(bytes.begin(), bytes.end());
  const int64_t budget = 3'000'000;
  RandomSource random(1);
  const int64_t whole = PlanThemedCrossword(views, 20, 40, budget, random, {}).steps;
  ASSERT_GT(whole, budget / 4);
  for (const int64_t stopAt : {int64_t{10'000}, whole / 2, whole - budget / 20}) {
    SCOPED_TRACE("stopped at step " + std::to_string(stopAt));
    int64_t stoppedAt = -1;
    random.Seed(1);
    const ThemedPlan plan = PlanThemedCrossword(views, 20, 40, budget, random, [&](const ThemedProgress& progress) {
      if (progress.steps < stopAt) return true;
      stoppedAt = progress.steps;
      return false;
    });
    EXPECT_EQ(plan.steps, stoppedAt);
    EXPECT_GE(plan.words.size(), 2u);
  }
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The interrupt button, pressed early, halfway and near the end of a 60-word
// run: the run ends well within 100 ms of processor time, with the best
// crossword so far, whole and valid, in the state, ready to open.
TEST(ThemedPlacementRun, TheInterruptEndsTheRunAtOnceKeepingTheBestSoFar) {
  const auto dictionary = ListDictionary(RandomPick(5, 60));
  auto state = EmptyState();
  RandomSource random;
  int pumps = 0;
  int pressAt = 0;
  double pressed = 0;
  GenerationHooks hooks;
  hooks.processEvents = [&] {
    if (++pumps != pressAt) return;
    RequestInterrupt(*state);
    pressed = ThreadSeconds();
  };
  ASSERT_EQ(RunThemedPlacement(*state, *dictionary, random, 1, 60, hooks, 0.2).result.status,
            GenerationStatus::Finished);
  const int whole = pumps;
  for (const int at : {3, whole / 2, whole - 5}) {
    SCOPED_TRACE("pressed at pump " + std::to_string(at) + " of " + std::to_string(whole));
    pumps = 0;
    pressAt = at;
    const ThemedOutcome outcome = RunThemedPlacement(*state, *dictionary, random, 1, 60, hooks, 0.2);
    EXPECT_LT(ThreadSeconds() - pressed, 0.1);
    EXPECT_EQ(outcome.result.status, GenerationStatus::Interrupted);
    EXPECT_EQ(pumps, at);  // the search was not resumed
    EXPECT_GE(state->SlotCount, 2);
    EXPECT_EQ(outcome.placed, state->SlotCount);
    EXPECT_EQ(state->SlotCount + static_cast<int>(outcome.unplaced.size()), 60);
    const auto faults = ThemedFaults(*state, *dictionary);
    EXPECT_TRUE(faults.empty()) << faults.front();
    // It opens as any crossword does: through the file.
    auto reread = EmptyState();
    PictureSize readSize;
    ASSERT_FALSE(ParseCrosswordFile(ComposeCrosswordFile(*state, PictureSize{500, 500}), *reread, readSize).refused);
    EXPECT_EQ(reread->GridSize, state->GridSize);
    EXPECT_EQ(Slots(*reread), Slots(*state));
    EXPECT_EQ(reread->CellLetters, state->CellLetters);
  }
}

// The search stops once its budget is spent, finishing only the layout or
// move in hand, and a budget ten times larger buys that much more search.
TEST(ThemedPlacementRun, TheBudgetIsHonoured) {
  const auto dictionary = ListDictionary(RandomPick(6, 60));
  auto state = EmptyState();
  RandomSource random;
  for (const double effort : {0.01, 0.1}) {
    const auto budget = static_cast<int64_t>(effort * kThemedStepsPerWord * 30);
    const ThemedOutcome outcome = RunThemedPlacement(*state, *dictionary, random, 2, 30, {}, effort);
    ASSERT_EQ(outcome.result.status, GenerationStatus::Finished);
    EXPECT_LE(outcome.steps, budget + 5000) << "effort " << effort;
    EXPECT_GE(outcome.steps, budget / 2) << "effort " << effort;
  }
}

}  // namespace
}  // namespace zoreslov
