#include "core/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zoreslov {
namespace {

inline constexpr int kMaxCrossingsPerCandidate = 3;
inline constexpr int kMaxSlotsPerCell = 2;
inline constexpr int kMaxCrossingCellsPerSlot = 3;

void CountUp(CrosswordState& state, const GenerationHooks& hooks) {
  ++state.VariantCounter;
  if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
  if (hooks.processEvents) hooks.processEvents();
}

int RowLength(const std::array<int32_t, kLayoutColumns>& row) {
  int length = 0;
  while (length < kLayoutColumns && row[length] != -1) ++length;
  return length;
}

int OccurrencesInRows(const LayoutTable& table, int rowCount, int32_t cell) {
  int count = 0;
  for (int r = 0; r < rowCount; ++r) {
    for (int32_t entry : table[r]) count += entry == cell;
  }
  return count;
}

// Which accepted rows contain each cell, kept alongside LayoutCells so that an
// attempt costs a few lookups instead of a scan of every accepted row. In a
// layout a cell never lies in more than two rows.
struct Occupancy {
  std::array<int8_t, kMaxGridSize * kMaxGridSize> count{};
  std::array<std::array<int8_t, kMaxSlotsPerCell>, kMaxGridSize * kMaxGridSize> rows{};

  void add(int row, int length, const int32_t* cells) {
    for (int i = 0; i < length; ++i) {
      const int32_t c = cells[i];
      if (c < 0 || c >= static_cast<int32_t>(count.size())) continue;
      if (count[c] < kMaxSlotsPerCell) rows[c][count[c]] = static_cast<int8_t>(row);
      if (count[c] < kLayoutRows) ++count[c];
    }
  }
};

bool InGrid(const CrosswordState& state, int length, const int32_t* cells) {
  const int32_t cellCount = state.GridSize * state.GridSize;
  return std::all_of(cells, cells + length, [&](int32_t c) { return c >= 0 && c < cellCount; });
}

// Acceptance of a candidate that stays inside the grid, against the accepted
// rows 0 … SlotCount − 1 that `occupancy` describes.
bool Acceptable(const CrosswordState& state, const Occupancy& occupancy, int length, const int32_t* cells) {
  int crossings = 0;
  for (int i = 0; i < length; ++i) crossings += occupancy.count[cells[i]];
  if (crossings > kMaxCrossingsPerCandidate) return false;

  // The candidate would overlap a parallel slot: some row holds two of its cells.
  std::array<int, kMaxCrossingsPerCandidate> touched{};
  int touchedCount = 0;
  for (int i = 0; i < length; ++i) {
    for (int j = 0; j < std::min<int>(occupancy.count[cells[i]], kMaxSlotsPerCell); ++j) {
      const int row = occupancy.rows[cells[i]][j];
      for (int t = 0; t < touchedCount; ++t) {
        if (touched[t] == row) return false;
      }
      touched[touchedCount++] = row;
    }
  }

  if (state.SlotCount == 0) return true;
  if (state.SlotCount == 1) return crossings == 1 && LayoutAcceptable(state, state.SlotCount, length, cells);
  return crossings >= 1 && LayoutAcceptable(state, state.SlotCount, length, cells);
}

// One phase of a cycle: up to 500 draws of start and length, ending at the
// first accepted candidate.
void PlaceOne(CrosswordState& state, Occupancy& occupancy, RandomSource& random, bool horizontal) {
  std::array<int32_t, kMaxSlotLength> cells{};
  for (int attempt = 0; attempt < kLayoutAttemptsPerPhase; ++attempt) {
    const int32_t start = random.RandomBelow(state.GridSize * state.GridSize);
    const int length = kMinSlotLength + random.RandomBelow(kMaxSlotLength - kMinSlotLength + 1);
    if (CandidateCells(state.GridSize, start, length, horizontal, cells.data()) &&
        Acceptable(state, occupancy, length, cells.data())) {
      std::copy_n(cells.begin(), length, state.LayoutCells[state.SlotCount].begin());
      occupancy.add(state.SlotCount, length, cells.data());
      ++state.SlotCount;
      return;
    }
  }
}

}  // namespace

void GenerateLayout(CrosswordState& state, RandomSource& random, int wordCount, const GenerationHooks& hooks) {
  CountUp(state, hooks);
  for (auto& row : state.LayoutCells) row.fill(-1);
  for (auto& row : state.SlotCells) row.fill(-1);
  state.SlotCount = 0;
  Occupancy occupancy;

  for (int cycle = 0; cycle < kLayoutCycles; ++cycle) {
    CountUp(state, hooks);
    if (state.SlotCount >= wordCount) break;
    PlaceOne(state, occupancy, random, false);
    if (state.SlotCount >= wordCount) break;
    PlaceOne(state, occupancy, random, true);
  }

  RankLayout(state);
  RecordSlots(state);
  if (hooks.layoutFinished) hooks.layoutFinished();
}

bool GenerateFullLayout(CrosswordState& state, RandomSource& random, int wordCount, const GenerationHooks& hooks) {
  for (;;) {
    GenerateLayout(state, random, wordCount, hooks);
    if (state.SlotCount >= wordCount) return true;
    // A short layout cannot become the requested crossword: it counts as a
    // variant looked at, and the next one starts unless the run was stopped.
    ++state.VariantCounter;
    if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
    if (state.InterruptRequested) return false;
  }
}

bool CandidateCells(int32_t gridSize, int32_t start, int length, bool horizontal, int32_t* cells) {
  for (int i = 0; i < length; ++i) {
    cells[i] = horizontal ? start + i * gridSize : start + i;
    const bool inside = horizontal ? cells[i] < gridSize * gridSize : cells[i] / gridSize == start / gridSize;
    if (!inside) return false;
  }
  return true;
}

bool CandidateAcceptable(const CrosswordState& state, int length, const int32_t* cells) {
  if (length < 1 || length > kLayoutColumns || state.SlotCount < 0 || state.SlotCount >= kLayoutRows ||
      !InGrid(state, length, cells)) {
    return false;
  }
  Occupancy occupancy;
  for (int r = 0; r < state.SlotCount; ++r) occupancy.add(r, kLayoutColumns, state.LayoutCells[r].data());
  return Acceptable(state, occupancy, length, cells);
}

bool LayoutAcceptable(const CrosswordState& state, int acceptedCount, int candidateLength,
                      const int32_t* candidateCells) {
  if (acceptedCount < 0 || acceptedCount >= kLayoutRows || candidateLength < 0 || candidateLength > kLayoutColumns) {
    return false;
  }
  const int32_t cellCount = state.GridSize * state.GridSize;
  std::array<int8_t, kMaxGridSize * kMaxGridSize> slotsPerCell{};
  auto inGrid = [cellCount](int32_t cell) { return cell >= 0 && cell < cellCount; };

  // Counts stop at 3: more than two slots on a cell refuses the layout anyway.
  auto countCells = [&](const int32_t* cells, int count) {
    bool tooMany = false;
    for (int i = 0; i < count; ++i) {
      if (!inGrid(cells[i])) continue;
      int8_t& n = slotsPerCell[cells[i]];
      n = static_cast<int8_t>(std::min(n + 1, kMaxSlotsPerCell + 1));
      tooMany = tooMany || n > kMaxSlotsPerCell;
    }
    return tooMany;
  };
  bool tooMany = false;
  for (int r = 0; r < acceptedCount; ++r) tooMany = countCells(state.LayoutCells[r].data(), kLayoutColumns) || tooMany;
  tooMany = countCells(candidateCells, candidateLength) || tooMany;
  if (tooMany) return false;

  auto tooManyCrossings = [&](const int32_t* cells, int count) {
    int crossing = 0;
    for (int i = 0; i < count; ++i) crossing += inGrid(cells[i]) && slotsPerCell[cells[i]] > 1;
    return crossing > kMaxCrossingCellsPerSlot;
  };
  for (int r = 0; r < acceptedCount; ++r) {
    if (tooManyCrossings(state.LayoutCells[r].data(), kLayoutColumns)) return false;
  }
  return !tooManyCrossings(candidateCells, candidateLength);
}

int LayoutScore(const CrosswordState& state, int row) {
  int crossings = 0;
  const auto& cells = state.LayoutCells[row];
  for (int r = 0; r < state.SlotCount; ++r) {
    if (r == row) continue;
    for (int32_t entry : state.LayoutCells[r]) {
      if (entry == -1) continue;
      for (int32_t cell : cells) crossings += cell != -1 && entry == cell;
    }
  }
  return 100 * RowLength(cells) + crossings;
}

void RankLayout(CrosswordState& state) {
  std::array<int, kLayoutRows> score{};
  for (int r = 0; r < state.SlotCount; ++r) score[r] = LayoutScore(state, r);
  for (auto& row : state.SlotCells) row.fill(-1);
  for (int position = 0; position < state.SlotCount; ++position) {
    int best = 0;
    for (int r = 1; r < state.SlotCount; ++r) {
      if (score[r] > score[best]) best = r;
    }
    score[best] = 0;
    state.SlotCells[position] = state.LayoutCells[best];
  }
}

void RecordSlots(CrosswordState& state) {
  for (int s = 0; s < state.SlotCount; ++s) {
    Slot& slot = state.Slots[s];
    const auto& row = state.SlotCells[s];
    slot.Filled = false;
    for (int i = 0; i < kLayoutColumns; ++i) slot.Cells[i] = row[i];
    slot.Length = RowLength(row);
    for (int i = 0; i < slot.Length; ++i) {
      const int32_t cell = row[i];
      slot.Coverage[i] = OccurrencesInRows(state.SlotCells, state.SlotCount, cell);
      for (int t = 0; t < state.SlotCount; ++t) {
        if (t == s) continue;
        for (int32_t entry : state.SlotCells[t]) {
          if (entry == cell && cell >= 0 && cell < static_cast<int32_t>(slot.CrossingSlot.size())) {
            slot.CrossingSlot[cell] = t;
          }
        }
      }
    }
  }
}

}  // namespace zoreslov
