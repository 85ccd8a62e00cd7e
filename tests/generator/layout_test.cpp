#include <gtest/gtest.h>

#include <vector>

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
  bool acceptable;
};

class CandidateAcceptableTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(CandidateAcceptableTest, FollowsTheCrossingRules) {
  const AcceptCase& c = GetParam();
  auto state = testing::EmptyState();
  testing::SetLayoutRows(*state, c.accepted);
  EXPECT_EQ(CandidateAcceptable(*state, static_cast<int>(c.candidate.size()), c.candidate.data()), c.acceptable);
}

// A: down column 5, rows 0–8, already crossed three times (rows 1, 3, 5).
const std::vector<std::vector<int32_t>> kThreeTimesCrossed = {Down(5, 0, 9), Across(3, 1, 4), Across(4, 3, 3),
                                                               Across(5, 5, 3)};

INSTANTIATE_TEST_SUITE_P(
    Rules, CandidateAcceptableTest,
    ::testing::Values(
        AcceptCase{"FirstSlotAlways", {}, Down(0, 0, 5), true},
        AcceptCase{"SecondCrossingOnce", {Down(2, 0, 5)}, Across(0, 3, 5), true},
        AcceptCase{"SecondNotCrossing", {Down(2, 0, 5)}, Across(3, 3, 5), false},
        AcceptCase{"ThirdNotCrossing", {Down(2, 0, 5), Across(0, 3, 5)}, Down(10, 0, 5), false},
        AcceptCase{"ThirdCrossingTwo", {Down(2, 0, 5), Down(6, 0, 5)}, Across(0, 2, 8), true},
        AcceptCase{"ThirdCrossingThree", {Down(2, 0, 5), Down(6, 0, 5), Down(8, 0, 5)}, Across(0, 2, 9), true},
        AcceptCase{"CandidateWithFourCrossings",
                   {Down(1, 0, 5), Down(3, 0, 5), Down(5, 0, 5), Down(7, 0, 5)},
                   Across(0, 2, 9),
                   false},
        // Runs along an accepted parallel slot over two cells; two crossings
        // alone would be allowed and LayoutAcceptable holds.
        AcceptCase{"SharesTwoCellsWithParallelSlot", {Down(0, 0, 5), Across(0, 0, 5)}, Down(0, 3, 4), false},
        // Touches the end of a parallel slot at one cell that already lies in
        // two slots: the cell would lie in three.
        AcceptCase{"CellInThreeSlots", {Down(4, 0, 5), Across(0, 0, 5)}, Across(4, 0, 4), false},
        AcceptCase{"FourthCrossingOfAcceptedSlot", kThreeTimesCrossed, Across(5, 7, 4), false},
        AcceptCase{"CrossingAnotherSlotInstead", kThreeTimesCrossed, Down(3, 0, 4), true}),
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

// Properties of whole layouts made by GenerateLayout, on many seeds.
TEST(GenerateLayout, KeepsTheRulesAndRecordsTheRankedSlots) {
  auto state = testing::EmptyState();
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const int wordCount = kMinWordCount + static_cast<int>(seed % 16);
    RandomSource random(seed);
    RandomSource replay = random;
    int layoutsFinished = 0;
    GenerationHooks hooks;
    hooks.layoutFinished = [&] { ++layoutsFinished; };
    state->VariantCounter = 0;
    GenerateLayout(*state, random, wordCount, hooks);

    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(layoutsFinished, 1);
    ASSERT_GE(state->SlotCount, 1);
    ASSERT_LE(state->SlotCount, wordCount);
    // A cycle adds at most one slot per direction; the counter grows once at
    // the start and once per cycle.
    EXPECT_GE(state->VariantCounter, 1 + (state->SlotCount + 1) / 2);

    // The first slot is the first vertical draw that fits in its column.
    std::vector<int32_t> first(kMaxSlotLength);
    int length = 0;
    do {
      const int32_t start = replay.RandomBelow(kStandardGridSize * kStandardGridSize);
      length = kMinSlotLength + replay.RandomBelow(7);
      if (CandidateCells(kStandardGridSize, start, length, false, first.data())) break;
    } while (true);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + length, state->LayoutCells[0].begin()));
    EXPECT_EQ(state->LayoutCells[0][length], -1);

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
      EXPECT_TRUE(CandidateAcceptable(*partial, rowLength, row.data())) << "accepted slot " << r;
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
TEST(GenerateLayout, SuccessiveLayoutsDiffer) {
  auto state = testing::EmptyState();
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    RandomSource random(seed);
    GenerateLayout(*state, random, 12, {});
    const LayoutTable first = state->LayoutCells;
    GenerateLayout(*state, random, 12, {});
    EXPECT_NE(state->LayoutCells, first) << "seed " << seed;
  }
}

// Short layouts are replaced until one holds every requested slot; each one
// counts once more than its own cycles.
TEST(GenerateFullLayout, ReplacesShortLayouts) {
  auto state = testing::EmptyState();
  state->GridSize = 7;  // about a third of its 15-slot layouts run out of cycles
  int shortLayoutsSeen = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed);
    int layouts = 0, layoutCounts = 0;
    GenerationHooks hooks;
    hooks.layoutFinished = [&] { ++layouts; };
    hooks.processEvents = [&] { ++layoutCounts; };  // once per counter step of a layout
    state->VariantCounter = 0;
    ASSERT_TRUE(GenerateFullLayout(*state, random, 15, hooks));
    EXPECT_EQ(state->SlotCount, 15);
    EXPECT_EQ(state->VariantCounter, layoutCounts + (layouts - 1));
    shortLayoutsSeen += layouts - 1;
  }
  EXPECT_GT(shortLayoutsSeen, 0) << "the grid is too roomy to exercise short layouts";

  // Asked to stop, it ends after the first short layout.
  int firstShort = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed), probe(seed);
    GenerateLayout(*state, probe, 15, {});
    const bool firstIsShort = state->SlotCount < 15;
    firstShort += firstIsShort;
    state->InterruptRequested = true;
    EXPECT_EQ(GenerateFullLayout(*state, random, 15, {}), !firstIsShort);
    EXPECT_EQ(state->SlotCount < 15, firstIsShort);
    state->InterruptRequested = false;
  }
  EXPECT_GT(firstShort, 0);
  EXPECT_LT(firstShort, 20);
}

}  // namespace
}  // namespace zoreslov
