#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bench/layout_census.h"
#include "core/layout.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

using testing::Across;
using testing::Cell;
using testing::Down;

struct RunCase {
  const char* name;
  int column, row, length;
  bool horizontal;
  bool inside;
};

class CandidateCellsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(CandidateCellsTest, RejectsRunsLeavingTheGrid) {
  const RunCase& c = GetParam();
  std::vector<int32_t> cells(c.length);
  const bool inside = CandidateCells(kStandardGridSize, Cell(c.column, c.row), c.length, c.horizontal, cells.data());
  EXPECT_EQ(inside, c.inside);
  if (inside) {
    EXPECT_EQ(cells, c.horizontal ? Across(c.column, c.row, c.length) : Down(c.column, c.row, c.length));
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, CandidateCellsTest,
                         ::testing::Values(RunCase{"DownFromRow17", 3, 17, 4, false, false},
                                           RunCase{"DownFromRow16", 3, 16, 4, false, true},
                                           RunCase{"DownLastColumnBottom", 19, 11, 9, false, true},
                                           RunCase{"AcrossToColumn20", 17, 5, 4, true, false},
                                           RunCase{"AcrossToColumn19", 16, 5, 4, true, true},
                                           RunCase{"AcrossLastCell", 11, 19, 9, true, true}),
                         [](const auto& info) { return info.param.name; });

struct AcceptCase {
  const char* name;
  std::vector<std::vector<int32_t>> accepted;
  std::vector<int32_t> candidate;
  bool original;   // acceptable under the original rules
  bool newspaper;  // ... and under the newspaper rule
};

class CandidateAcceptableTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(CandidateAcceptableTest, FollowsTheCrossingRules) {
  const AcceptCase& c = GetParam();
  auto state = testing::EmptyState();
  testing::SetLayoutRows(*state, c.accepted);
  const int length = static_cast<int>(c.candidate.size());
  EXPECT_EQ(CandidateAcceptable(*state, length, c.candidate.data(), LayoutRule::Original), c.original);
  EXPECT_EQ(CandidateAcceptable(*state, length, c.candidate.data(), LayoutRule::Newspaper), c.newspaper);
  EXPECT_EQ(CandidateAcceptable(*state, length, c.candidate.data(), LayoutRule::LooseNewspaper), c.newspaper);
}

// A: down column 5, rows 0–8, already crossed three times (rows 1, 3, 5).
const std::vector<std::vector<int32_t>> kThreeTimesCrossed = {Down(5, 0, 9), Across(3, 1, 4), Across(4, 3, 3),
                                                               Across(5, 5, 3)};
// A plus sign: down column 2, rows 0–4, and across row 3, columns 0–4.
const std::vector<std::vector<int32_t>> kCross = {Down(2, 0, 5), Across(0, 3, 5)};

INSTANTIATE_TEST_SUITE_P(
    Rules, CandidateAcceptableTest,
    ::testing::Values(
        AcceptCase{"FirstSlotAlways", {}, Down(0, 0, 5), true, true},
        AcceptCase{"SecondCrossingOnce", {Down(2, 0, 5)}, Across(0, 3, 5), true, true},
        AcceptCase{"SecondNotCrossing", {Down(2, 0, 5)}, Across(3, 3, 5), false, false},
        AcceptCase{"ThirdNotCrossing", kCross, Down(10, 0, 5), false, false},
        AcceptCase{"ThirdCrossingTwo", {Down(2, 0, 5), Down(6, 0, 5)}, Across(0, 2, 8), true, true},
        AcceptCase{"ThirdCrossingThree", {Down(2, 0, 5), Down(6, 0, 5), Down(8, 0, 5)}, Across(0, 2, 9), true, true},
        AcceptCase{"CandidateWithFourCrossings",
                   {Down(1, 0, 5), Down(3, 0, 5), Down(5, 0, 5), Down(7, 0, 5)},
                   Across(0, 2, 9),
                   false,
                   false},
        // Runs along an accepted parallel slot over two cells; two crossings
        // alone would be allowed and LayoutAcceptable holds.
        AcceptCase{"SharesTwoCellsWithParallelSlot", {Down(0, 0, 5), Across(0, 0, 5)}, Down(0, 3, 4), false, false},
        // Touches the end of a parallel slot at one cell that already lies in
        // two slots: the cell would lie in three.
        AcceptCase{"CellInThreeSlots", {Down(4, 0, 5), Across(0, 0, 5)}, Across(4, 0, 4), false, false},
        AcceptCase{"FourthCrossingOfAcceptedSlot", kThreeTimesCrossed, Across(5, 7, 4), false, false},
        // Its fourth letter would stand beside the first letter of row 3's word.
        AcceptCase{"CrossingAnotherSlotInstead", kThreeTimesCrossed, Down(3, 0, 4), true, false},
        // What the newspaper rule adds: words meet only where they cross.
        AcceptCase{"SharesTheLastSquareOfAWordInItsLine", {Down(2, 0, 5)}, Down(2, 4, 4), true, false},
        AcceptCase{"StartsRightBelowAWord", {Down(2, 0, 5), Across(0, 3, 5), Across(3, 6, 4)}, Down(4, 4, 4), true,
                   false},
        AcceptCase{"CrossesWithItsFirstLetter", {Down(2, 0, 5), Across(0, 3, 5), Across(3, 6, 4)}, Down(4, 6, 3), true,
                   true},
        AcceptCase{"RunsBesideAWord", kCross, Down(1, 2, 3), true, false},
        AcceptCase{"CrossesAndStaysClear", kCross, Across(1, 1, 4), true, true},
        AcceptCase{"CrossesAtTheGridEdge", {Down(19, 10, 5)}, Across(15, 12, 5), true, true}),
    [](const auto& info) { return info.param.name; });

TEST(LayoutAcceptable, CountsTheCandidateAndEveryAcceptedSlot) {
  auto state = testing::EmptyState();
  testing::SetLayoutRows(*state, {Down(4, 0, 5), Across(0, 0, 5)});
  const auto threeOnACell = Across(4, 0, 4);
  EXPECT_FALSE(LayoutAcceptable(*state, 2, 4, threeOnACell.data()));
  // The same table with only the first row counted: two slots on the cell.
  EXPECT_TRUE(LayoutAcceptable(*state, 1, 4, threeOnACell.data()));

  testing::SetLayoutRows(*state, kThreeTimesCrossed);
  const auto fourth = Across(5, 7, 4);
  EXPECT_FALSE(LayoutAcceptable(*state, 4, 4, fourth.data()));
  const auto elsewhere = Across(10, 7, 4);
  EXPECT_TRUE(LayoutAcceptable(*state, 4, 4, elsewhere.data()));
}

TEST(LayoutScore, IsHundredPerLetterPlusCrossings) {
  auto state = testing::EmptyState();
  testing::SetLayoutRows(*state, {Across(0, 0, 4), Down(10, 0, 4), Across(9, 1, 4), Across(9, 3, 3)});
  EXPECT_EQ(LayoutScore(*state, 0), 400);
  EXPECT_EQ(LayoutScore(*state, 1), 402);
  EXPECT_EQ(LayoutScore(*state, 2), 401);
}

TEST(RankLayout, LongerFirstThenMoreCrossedThenEarlier) {
  auto state = testing::EmptyState();
  // Scores: 300, 401, 401 (accepted before the other 401), 402, 500.
  const std::vector<std::vector<int32_t>> rows = {Across(0, 0, 3), Across(9, 1, 4), Across(9, 3, 4), Down(10, 0, 4),
                                                  Down(0, 10, 5)};
  testing::SetLayoutRows(*state, rows);
  RankLayout(*state);
  const std::vector<int> expectedOrder = {4, 3, 1, 2, 0};
  for (int p = 0; p < 5; ++p) {
    std::vector<int32_t> row(state->SlotCells[p].begin(), state->SlotCells[p].begin() + rows[expectedOrder[p]].size());
    EXPECT_EQ(row, rows[expectedOrder[p]]) << "position " << p;
    EXPECT_EQ(state->SlotCells[p][rows[expectedOrder[p]].size()], -1);
  }
  EXPECT_EQ(state->SlotCells[5][0], -1);
}

TEST(RecordSlots, CoverageAndCrossingSlotsFromTheRankedRows) {
  auto state = testing::EmptyState();
  // The crossing lies in the grid's last columns (cell numbers above 300).
  testing::SetSlots(*state, {Across(15, 2, 5), Down(17, 0, 4)});
  const Slot& across = state->Slots[0];
  const Slot& down = state->Slots[1];
  EXPECT_EQ(across.Length, 5);
  EXPECT_EQ(down.Length, 4);
  EXPECT_EQ(across.Cells[5], -1);
  EXPECT_EQ(down.Cells[19], -1);
  EXPECT_EQ(std::vector<int32_t>(across.Coverage.begin(), across.Coverage.begin() + 5),
            (std::vector<int32_t>{1, 1, 2, 1, 1}));
  EXPECT_EQ(std::vector<int32_t>(down.Coverage.begin(), down.Coverage.begin() + 4), (std::vector<int32_t>{1, 1, 2, 1}));
  EXPECT_EQ(across.CrossingSlot[Cell(17, 2)], 1);
  EXPECT_EQ(down.CrossingSlot[Cell(17, 2)], 0);
  EXPECT_FALSE(across.Filled);
}

class GenerateLayoutTest : public ::testing::TestWithParam<LayoutRule> {};

// Properties of whole layouts made by GenerateLayout, on many seeds.
TEST_P(GenerateLayoutTest, KeepsTheRulesAndRecordsTheRankedSlots) {
  const LayoutRule rule = GetParam();
  auto state = testing::EmptyState();
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const int wordCount = kMinWordCount + static_cast<int>(seed % 16);
    RandomSource random(seed);
    RandomSource replay = random;
    int layoutsFinished = 0;
    GenerationHooks hooks;
    hooks.layoutFinished = [&] { ++layoutsFinished; };
    state->VariantCounter = 0;
    const bool usable = GenerateLayout(*state, random, wordCount, hooks, rule);

    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(layoutsFinished, 1);
    ASSERT_GE(state->SlotCount, 1);
    ASSERT_LE(state->SlotCount, wordCount);
    EXPECT_EQ(usable, state->SlotCount == wordCount && (rule != LayoutRule::Newspaper || LayoutCrossedEnough(*state)));
    if (rule != LayoutRule::Original) {
      const LayoutCensus census = TakeLayoutCensus(*state);
      EXPECT_EQ(census.touching + census.sharedInLine, 0);
    }
    // A cycle adds at most one slot per direction; the counter grows once at
    // the start and once per cycle.
    EXPECT_GE(state->VariantCounter, 1 + (state->SlotCount + 1) / 2);

    // The first slot is the first vertical draw that fits in its column
    // (unless the newspaper layout replaced it to make the layout denser).
    std::vector<int32_t> first(kMaxSlotLength);
    int length = 0;
    do {
      const int32_t start = replay.RandomBelow(kStandardGridSize * kStandardGridSize);
      length = kMinSlotLength + replay.RandomBelow(7);
      if (CandidateCells(kStandardGridSize, start, length, false, first.data())) break;
    } while (true);
    if (rule != LayoutRule::Newspaper) {
      EXPECT_TRUE(std::equal(first.begin(), first.begin() + length, state->LayoutCells[0].begin()));
      EXPECT_EQ(state->LayoutCells[0][length], -1);
    }

    // Every slot but the first was acceptable against the slots before it.
    auto partial = testing::EmptyState();
    for (int r = 1; r < state->SlotCount; ++r) {
      std::vector<std::vector<int32_t>> earlier;
      for (int q = 0; q < r; ++q) {
        earlier.emplace_back(state->LayoutCells[q].begin(),
                             std::find(state->LayoutCells[q].begin(), state->LayoutCells[q].end(), -1));
      }
      testing::SetLayoutRows(*partial, earlier);
      const auto& row = state->LayoutCells[r];
      const int rowLength = static_cast<int>(std::find(row.begin(), row.end(), -1) - row.begin());
      EXPECT_TRUE(CandidateAcceptable(*partial, rowLength, row.data(), rule)) << "accepted slot " << r;
    }

    // SlotCells: the accepted rows by falling score, earlier rows on ties.
    std::vector<std::pair<int, int>> ranked;
    for (int r = 0; r < state->SlotCount; ++r) ranked.emplace_back(-LayoutScore(*state, r), r);
    std::stable_sort(ranked.begin(), ranked.end());
    for (int s = 0; s < state->SlotCount; ++s) {
      EXPECT_EQ(state->SlotCells[s], state->LayoutCells[ranked[s].second]);
      EXPECT_EQ(std::vector<int32_t>(state->Slots[s].Cells.begin(), state->Slots[s].Cells.begin() + kLayoutColumns),
                std::vector<int32_t>(state->SlotCells[s].begin(), state->SlotCells[s].end()));
      EXPECT_FALSE(state->Slots[s].Filled);
    }
  }
}

// A failed layout must not be repeated: each layout continues the random stream.
TEST_P(GenerateLayoutTest, SuccessiveLayoutsDiffer) {
  auto state = testing::EmptyState();
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    RandomSource random(seed);
    GenerateLayout(*state, random, 12, {}, GetParam());
    const LayoutTable first = state->LayoutCells;
    GenerateLayout(*state, random, 12, {}, GetParam());
    EXPECT_NE(state->LayoutCells, first) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, GenerateLayoutTest,
                         ::testing::Values(LayoutRule::Newspaper, LayoutRule::LooseNewspaper, LayoutRule::Original),
                         [](const auto& info) {
                           return info.param == LayoutRule::Newspaper        ? "Newspaper"
                                  : info.param == LayoutRule::LooseNewspaper ? "LooseNewspaper"
                                                                             : "Original";
                         });

// What a solver sees of newspaper layouts, read off the slots' cells: no
// two words touching or sharing a square in one line, no word of 6 letters or
// more crossed only once, and at most a tenth of the words crossed once.
class NewspaperLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(NewspaperLayoutTest, WordsMeetOnlyWhereTheyCrossAndMostCrossTwice) {
  const int wordCount = GetParam();
  auto state = testing::EmptyState();
  int words = 0, crossedOnce = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSource random(seed * 100 + wordCount);
    ASSERT_TRUE(GenerateFullLayout(*state, random, wordCount, {}, LayoutRule::Newspaper));
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(state->SlotCount, wordCount);
    const LayoutCensus census = TakeLayoutCensus(*state);
    EXPECT_EQ(census.touching, 0);
    EXPECT_EQ(census.sharedInLine, 0);
    EXPECT_EQ(census.longCrossedOnce, 0);
    EXPECT_LE(census.crossedOnce, wordCount / 10);
    words += census.words;
    crossedOnce += census.crossedOnce;
    // Every word crosses another, and the layout is in one piece.
    std::vector<bool> reached(wordCount, false);
    std::vector<int> queue{0};
    reached[0] = true;
    while (!queue.empty()) {
      const Slot& slot = state->Slots[queue.back()];
      queue.pop_back();
      for (int i = 0; i < slot.Length; ++i) {
        for (int t = 0; t < wordCount; ++t) {
          const Slot& other = state->Slots[t];
          if (reached[t] || std::find(other.Cells.begin(), other.Cells.begin() + other.Length, slot.Cells[i]) ==
                                other.Cells.begin() + other.Length) {
            continue;
          }
          reached[t] = true;
          queue.push_back(t);
        }
      }
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), wordCount);
  }
  EXPECT_LE(10 * crossedOnce, words);
}

INSTANTIATE_TEST_SUITE_P(EveryWordCount, NewspaperLayoutTest, ::testing::Range(kMinWordCount, kMaxWordCount + 1));

// The original rules leave what the newspaper rule removes: the same census
// finds words touching and single crossings in them.
TEST(OriginalLayout, LetsWordsTouchAndCrossOnce) {
  auto state = testing::EmptyState();
  int touching = 0, sharedInLine = 0, longCrossedOnce = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed);
    ASSERT_TRUE(GenerateFullLayout(*state, random, 20, {}, LayoutRule::Original));
    const LayoutCensus census = TakeLayoutCensus(*state);
    touching += census.touching > 0;
    sharedInLine += census.sharedInLine > 0;
    longCrossedOnce += census.longCrossedOnce > 0;
  }
  EXPECT_GT(touching, 10);
  EXPECT_GT(sharedInLine, 0);
  EXPECT_GT(longCrossedOnce, 0);
}

// Short layouts are replaced until one holds every requested slot; each one
// counts once more than its own cycles.
TEST(GenerateFullLayout, ReplacesShortLayouts) {
  auto state = testing::EmptyState();
  // About a third of its 15-slot layouts run out of cycles under the original
  // rules; the newspaper rule could not lay 15 words there at all.
  state->GridSize = 7;
  int shortLayoutsSeen = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed);
    int layouts = 0, layoutCounts = 0;
    GenerationHooks hooks;
    hooks.layoutFinished = [&] { ++layouts; };
    hooks.processEvents = [&] { ++layoutCounts; };  // once per counter step of a layout
    state->VariantCounter = 0;
    ASSERT_TRUE(GenerateFullLayout(*state, random, 15, hooks, LayoutRule::Original));
    EXPECT_EQ(state->SlotCount, 15);
    EXPECT_EQ(state->VariantCounter, layoutCounts + (layouts - 1));
    shortLayoutsSeen += layouts - 1;
  }
  EXPECT_GT(shortLayoutsSeen, 0) << "the grid is too roomy to exercise short layouts";

  // Asked to stop, it ends after the first short layout.
  int firstShort = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed), probe(seed);
    GenerateLayout(*state, probe, 15, {}, LayoutRule::Original);
    const bool firstIsShort = state->SlotCount < 15;
    firstShort += firstIsShort;
    state->InterruptRequested = true;
    EXPECT_EQ(GenerateFullLayout(*state, random, 15, {}, LayoutRule::Original), !firstIsShort);
    EXPECT_EQ(state->SlotCount < 15, firstIsShort);
    state->InterruptRequested = false;
  }
  EXPECT_GT(firstShort, 0);
  EXPECT_LT(firstShort, 20);
}

// Layouts crossed too little are given up like short ones: each counts once
// more than its own cycles, and the one kept is crossed enough.
TEST(GenerateFullLayout, ReplacesLayoutsCrossedTooLittle) {
  auto state = testing::EmptyState();
  int givenUp = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed);
    int layouts = 0, layoutCounts = 0;
    GenerationHooks hooks;
    hooks.layoutFinished = [&] { ++layouts; };
    hooks.processEvents = [&] { ++layoutCounts; };
    state->VariantCounter = 0;
    ASSERT_TRUE(GenerateFullLayout(*state, random, 20, hooks, LayoutRule::Newspaper));
    EXPECT_EQ(state->SlotCount, 20);
    EXPECT_TRUE(LayoutCrossedEnough(*state));
    EXPECT_EQ(state->VariantCounter, layoutCounts + (layouts - 1));
    givenUp += layouts - 1;
  }
  EXPECT_GT(givenUp, 0);
}

TEST(LayoutCrossedEnough, AllowsATenthCrossedOnceAndNoLongWord) {
  auto state = testing::EmptyState();
  // A ladder: two long words down, rungs across crossing both; the rungs
  // cross twice, the long words once per rung.
  std::vector<std::vector<int32_t>> rows = {Down(2, 0, 9), Down(6, 0, 9), Across(0, 1, 9), Across(1, 4, 7),
                                            Across(2, 7, 5)};
  testing::SetLayoutRows(*state, rows);
  EXPECT_TRUE(LayoutCrossedEnough(*state));
  // A word of 3 letters crossed once: one of six words is more than a tenth.
  rows.push_back(Down(4, 6, 3));
  testing::SetLayoutRows(*state, rows);
  EXPECT_FALSE(LayoutCrossedEnough(*state));
  EXPECT_EQ(MaxSingleCrossed(20), 2);
  EXPECT_EQ(MaxSingleCrossed(9), 0);
}

}  // namespace
}  // namespace zoreslov
