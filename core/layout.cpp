#include "core/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/newspaper_rule.h"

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

// The newspaper rule reads the layout on a board with a margin of one empty
// square around the grid, so that the squares before, after and beside a slot
// at the grid's edge read as empty: board index = (column + 1) × kBoardSide +
// row + 1, a vertical slot stepping by 1 and a horizontal one by kBoardSide.
constexpr int kBoardSide = kMaxGridSize + 2;

int BoardIndex(int32_t gridSize, int32_t cell) { return (cell / gridSize + 1) * kBoardSide + cell % gridSize + 1; }

bool RunsAcross(int32_t gridSize, int length, const int32_t* cells) {
  return length > 1 && gridSize > 1 && cells[1] - cells[0] == gridSize;
}

// Which accepted rows contain each cell, kept alongside LayoutCells so that an
// attempt costs a few lookups instead of a scan of every accepted row. In a
// layout a cell never lies in more than two rows.
struct Occupancy {
  explicit Occupancy(int32_t gridSize) : gridSize(gridSize) {}

  int32_t gridSize;
  std::array<int8_t, kMaxGridSize * kMaxGridSize> count{};
  std::array<std::array<int8_t, kMaxSlotsPerCell>, kMaxGridSize * kMaxGridSize> rows{};
  // For the newspaper rule: the directions of the slots on each board square,
  // and the crossing cells of each row.
  std::array<uint8_t, kBoardSide * kBoardSide> runs{};
  std::array<int8_t, kLayoutRows> crossingsOfRow{};

  void add(int row, int length, const int32_t* cells) {
    const uint8_t direction = RunsAcross(gridSize, length, cells) ? kRunsAcross : kRunsDown;
    for (int i = 0; i < length; ++i) {
      const int32_t c = cells[i];
      if (c < 0 || c >= static_cast<int32_t>(count.size())) continue;
      if (count[c] == 1) {
        ++crossingsOfRow[rows[c][0]];
        ++crossingsOfRow[row];
      }
      if (count[c] < kMaxSlotsPerCell) rows[c][count[c]] = static_cast<int8_t>(row);
      if (count[c] < kLayoutRows) ++count[c];
      if (c < gridSize * gridSize) runs[BoardIndex(gridSize, c)] |= direction;
    }
  }

  void addRows(const LayoutTable& table, int rowCount, int skipped = -1) {
    for (int r = 0, placed = 0; r < rowCount; ++r) {
      if (r == skipped) continue;
      add(placed++, RowLength(table[r]), table[r].data());
    }
  }

  // How many squares beyond `cell`, at most `room` and kMaxSlotLength − 1,
  // going one way (`way` −1 or 1) in a word's direction, a word may pass in a
  // row: squares of words of the other direction, and empty squares with
  // nothing beside them.
  int passable(int32_t cell, bool across, int way, int room) const {
    const int step = (across ? kBoardSide : 1) * way;
    const int side = across ? 1 : kBoardSide;
    const uint8_t own = across ? kRunsAcross : kRunsDown;
    int reach = 0;
    for (int at = BoardIndex(gridSize, cell) + step; reach < std::min(room, kMaxSlotLength - 1); at += step, ++reach) {
      const uint8_t here = runs[at];
      if (here != 0 ? (here & own) != 0 : (runs[at - side] | runs[at + side]) != 0) break;
    }
    return reach;
  }

  // The newspaper rule for a straight run of cells: the cells it shares with
  // accepted rows, or −1 when it would touch a word or share a cell with a row
  // of its own direction or with a row already crossed three times.
  int newspaperCrossings(int length, const int32_t* cells, int& firstShared) const {
    const bool across = RunsAcross(gridSize, length, cells);
    firstShared = -1;
    return NewspaperFit([this](int at) { return runs[at]; }, BoardIndex(gridSize, cells[0]),
                        across ? kBoardSide : 1, across ? 1 : kBoardSide, length, across, [&](int i, int) {
                          if (firstShared == -1) firstShared = i;
                          return crossingsOfRow[rows[cells[i]][0]] < kMaxCrossingCellsPerSlot;
                        });
  }
};

bool InGrid(const CrosswordState& state, int length, const int32_t* cells) {
  const int32_t cellCount = state.GridSize * state.GridSize;
  return std::all_of(cells, cells + length, [&](int32_t c) { return c >= 0 && c < cellCount; });
}

// Acceptance of a candidate that stays inside the grid, against the accepted
// rows 0 … SlotCount − 1 that `occupancy` describes.
bool Acceptable(const CrosswordState& state, const Occupancy& occupancy, int length, const int32_t* cells,
                LayoutRule rule) {
  if (rule != LayoutRule::Original) {
    // The rule leaves every cell in at most two slots of different
    // directions, which share one cell at most, and counts the crossings of
    // the accepted rows: LayoutAcceptable would hold.
    int first = 0;
    const int crossings = occupancy.newspaperCrossings(length, cells, first);
    if (crossings < 0 || crossings > kMaxCrossingsPerCandidate) return false;
    if (state.SlotCount == 0) return true;
    return state.SlotCount == 1 ? crossings == 1 : crossings >= 1;
  }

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
// first accepted candidate. False when none was accepted.
bool PlaceOne(CrosswordState& state, Occupancy& occupancy, RandomSource& random, bool horizontal, LayoutRule rule) {
  std::array<int32_t, kMaxSlotLength> cells{};
  for (int attempt = 0; attempt < kLayoutAttemptsPerPhase; ++attempt) {
    const int32_t start = random.RandomBelow(state.GridSize * state.GridSize);
    const int length = kMinSlotLength + random.RandomBelow(kMaxSlotLength - kMinSlotLength + 1);
    if (CandidateCells(state.GridSize, start, length, horizontal, cells.data()) &&
        Acceptable(state, occupancy, length, cells.data(), rule)) {
      std::copy_n(cells.begin(), length, state.LayoutCells[state.SlotCount].begin());
      occupancy.add(state.SlotCount, length, cells.data());
      ++state.SlotCount;
      return true;
    }
  }
  return false;
}

// How far a layout is from crossed enough: one for each slot crossed at most
// once, and for a long one so much more that no number of short ones weighs
// as much. A layout is crossed enough when this is at most MaxSingleCrossed.
constexpr int kLongSingleWeight = 1000;

int Sparseness(int crossings, int length) {
  if (crossings > 1) return 0;
  return length >= kMinDoublyCrossedLength ? 1 + kLongSingleWeight : 1;
}

// Phases in a row without a slot accepted after which a newspaper layout is
// given up.
constexpr int kNewspaperFailedPhases = 8;

// Moves tried per slot of the layout before it is judged as it stands.
constexpr int kDensityMovesPerSlot = 3;

// Makes a newspaper layout of SlotCount rows denser: each move takes out a
// slot crossed once (a long one when there is one left to try, else any, drawn
// at random) and puts in its place the slot crossing two or three others that
// leaves the layout least sparse, provided it is less sparse than before. The
// replacement goes last, so every row still crosses an earlier one: the slot
// taken out crossed nobody but the one slot it hung from.
void Densify(CrosswordState& state, RandomSource& random) {
  const int n = state.SlotCount;
  const int32_t g = state.GridSize;
  const int allowed = MaxSingleCrossed(n);
  std::array<bool, kLayoutRows> tried{};
  std::array<int, kLayoutRows> lengths{};
  std::array<int32_t, kMaxSlotLength> candidate{};
  std::array<int32_t, kMaxSlotLength> best{};
  for (int move = 0; move < kDensityMovesPerSlot * n; ++move) {
    Occupancy whole(g);
    whole.addRows(state.LayoutCells, n);
    int sparseness = 0;
    for (int r = 0; r < n; ++r) {
      lengths[r] = RowLength(state.LayoutCells[r]);
      sparseness += Sparseness(whole.crossingsOfRow[r], lengths[r]);
    }
    if (sparseness <= allowed) return;

    int out = -1;
    bool outIsLong = false;
    for (int r = 0, seen = 0; r < n; ++r) {
      if (tried[r] || whole.crossingsOfRow[r] > 1) continue;
      const bool isLong = lengths[r] >= kMinDoublyCrossedLength;
      if (outIsLong && !isLong) continue;
      if (isLong && !outIsLong) {
        outIsLong = true;
        seen = 0;
      }
      if (random.RandomBelow(++seen) == 0) out = r;
    }
    if (out == -1) return;
    tried[out] = true;

    // The rest of the layout: rows after `out` move up by one.
    Occupancy rest(g);
    rest.addRows(state.LayoutCells, n, out);
    std::array<int, kLayoutRows> restLengths{};
    int restSparseness = 0;
    for (int r = 0; r < n - 1; ++r) {
      restLengths[r] = lengths[r < out ? r : r + 1];
      restSparseness += Sparseness(rest.crossingsOfRow[r], restLengths[r]);
    }

    int bestSparseness = sparseness;
    int bestLength = 0;
    int ties = 0;
    for (int r = 0; r < n - 1; ++r) {
      const auto& row = state.LayoutCells[r < out ? r : r + 1];
      const bool across = !RunsAcross(g, restLengths[r], row.data());
      for (int j = 0; j < restLengths[r]; ++j) {
        if (rest.count[row[j]] > 1) continue;
        const int32_t column = row[j] / g, line = row[j] % g;
        // Only the squares the rule lets a word of this direction pass can
        // hold a candidate through this one: so far back and ahead it may reach.
        const int back = rest.passable(row[j], across, -1, across ? column : line);
        const int ahead = rest.passable(row[j], across, 1, g - 1 - (across ? column : line));
        for (int length = kMinSlotLength; length <= std::min(kMaxSlotLength, back + ahead + 1); ++length) {
          for (int offset = std::max(0, length - 1 - ahead); offset <= std::min(length - 1, back); ++offset) {
            const int32_t startColumn = across ? column - offset : column;
            const int32_t startLine = across ? line : line - offset;
            if (startColumn < 0 || startLine < 0 ||
                !CandidateCells(g, startColumn * g + startLine, length, across, candidate.data())) {
              continue;
            }
            // Each candidate is met once per slot it crosses; it is weighed
            // where it meets its first.
            int first = 0;
            const int crossings = rest.newspaperCrossings(length, candidate.data(), first);
            if (crossings < 2 || crossings > kMaxCrossingsPerCandidate || first != offset) continue;
            int after = restSparseness;
            for (int i = 0; i < length; ++i) {
              if (rest.count[candidate[i]] == 0) continue;
              const int crossed = rest.rows[candidate[i]][0];
              after += Sparseness(rest.crossingsOfRow[crossed] + 1, restLengths[crossed]) -
                       Sparseness(rest.crossingsOfRow[crossed], restLengths[crossed]);
            }
            if (after > bestSparseness || (after == bestSparseness && (ties == 0 || random.RandomBelow(++ties) != 0))) {
              continue;
            }
            if (after < bestSparseness) ties = 1;
            bestSparseness = after;
            bestLength = length;
            best = candidate;
          }
        }
      }
    }
    if (bestLength == 0) continue;

    for (int r = out; r < n - 1; ++r) state.LayoutCells[r] = state.LayoutCells[r + 1];
    state.LayoutCells[n - 1].fill(-1);
    std::copy_n(best.begin(), bestLength, state.LayoutCells[n - 1].begin());
    tried.fill(false);
  }
}

}  // namespace

int MaxSingleCrossed(int wordCount) { return wordCount / 10; }

LayoutRule EffectiveLayoutRule(LayoutRule rule, int32_t dictionaryEntries) {
  return rule == LayoutRule::Newspaper && dictionaryEntries < kDenseLayoutEntries ? LayoutRule::LooseNewspaper : rule;
}

bool GenerateLayout(CrosswordState& state, RandomSource& random, int wordCount, const GenerationHooks& hooks,
                    LayoutRule rule) {
  CountUp(state, hooks);
  for (auto& row : state.LayoutCells) row.fill(-1);
  for (auto& row : state.SlotCells) row.fill(-1);
  state.SlotCount = 0;
  Occupancy occupancy(state.GridSize);

  int failedInARow = 0;
  for (int cycle = 0; cycle < kLayoutCycles; ++cycle) {
    CountUp(state, hooks);
    if (state.SlotCount >= wordCount) break;
    failedInARow = PlaceOne(state, occupancy, random, false, rule) ? 0 : failedInARow + 1;
    if (state.SlotCount >= wordCount) break;
    failedInARow = PlaceOne(state, occupancy, random, true, rule) ? 0 : failedInARow + 1;
    // A newspaper layout that refuses every draw for so long has mostly shut
    // itself in (every free square of its words hemmed in); the cycles left
    // would cost tens of milliseconds and rarely save it.
    if (rule != LayoutRule::Original && failedInARow >= kNewspaperFailedPhases) break;
  }
  const bool full = state.SlotCount >= wordCount;
  if (full && rule == LayoutRule::Newspaper) Densify(state, random);

  RankLayout(state);
  RecordSlots(state);
  if (hooks.layoutFinished) hooks.layoutFinished();
  return full && (rule != LayoutRule::Newspaper || LayoutCrossedEnough(state));
}

bool GenerateFullLayout(CrosswordState& state, RandomSource& random, int wordCount, const GenerationHooks& hooks,
                        LayoutRule rule) {
  for (;;) {
    if (GenerateLayout(state, random, wordCount, hooks, rule)) return true;
    // A short or sparse layout cannot become the requested crossword: it
    // counts as a variant looked at, and the next one starts unless the run
    // was stopped.
    ++state.VariantCounter;
    if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
    if (state.InterruptRequested) return false;
  }
}

bool LayoutCrossedEnough(const CrosswordState& state) {
  if (state.GridSize < 1 || state.GridSize > kMaxGridSize || state.SlotCount < 0 || state.SlotCount > kLayoutRows) {
    return false;
  }
  Occupancy occupancy(state.GridSize);
  occupancy.addRows(state.LayoutCells, state.SlotCount);
  int sparseness = 0;
  for (int r = 0; r < state.SlotCount; ++r) {
    sparseness += Sparseness(occupancy.crossingsOfRow[r], RowLength(state.LayoutCells[r]));
  }
  return sparseness <= MaxSingleCrossed(state.SlotCount);
}

bool CandidateCells(int32_t gridSize, int32_t start, int length, bool horizontal, int32_t* cells) {
  for (int i = 0; i < length; ++i) {
    cells[i] = horizontal ? start + i * gridSize : start + i;
    const bool inside = horizontal ? cells[i] < gridSize * gridSize : cells[i] / gridSize == start / gridSize;
    if (!inside) return false;
  }
  return true;
}

bool CandidateAcceptable(const CrosswordState& state, int length, const int32_t* cells, LayoutRule rule) {
  if (length < 1 || length > kLayoutColumns || state.SlotCount < 0 || state.SlotCount >= kLayoutRows ||
      !InGrid(state, length, cells)) {
    return false;
  }
  Occupancy occupancy(state.GridSize);
  occupancy.addRows(state.LayoutCells, state.SlotCount);
  return Acceptable(state, occupancy, length, cells, rule);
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
