/*
 * Runs a themed crossword from the dictionary's words and writes the result into the crossword
 * state. RunThemedPlacement checks the grid range, gathers distinct words that fit, and samples
 * the list down when it is too long. It then runs the growing search, whose progress callback
 * drives the variant counter, the depth gauge and event processing. A plan of at least two words
 * goes to WriteThemedCrossword, which numbers cells column × GridSize + row, ranks slots and fills
 * letters, clues, Coverage and CrossingSlot. The interrupt flag is checked only after writing, so
 * a stopped run keeps its best layout.
 */
#include "core/themed_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "core/cp1251.h"
#include "core/russian_plural.h"

namespace zoreslov {
namespace {

// The search reports every few thousand steps; the counter is shown at every
// this many reports, some hundred times a second.
constexpr int kCallsPerCounterShown = 32;

GenerationResult Failure(std::string message) { return {GenerationStatus::Failed, std::move(message)}; }

// Joins n with whichever of the three given forms RussianPlural picks for it.
std::string WordsCount(int n) { return std::to_string(n) + " " + RussianPlural(n, "слово", "слова", "слов"); }

}  // namespace

// Every layout, slot, cell-letter and entered-letter array is emptied first, so nothing of an
// earlier crossword survives beyond the slots rewritten below.
void WriteThemedCrossword(CrosswordState& state, const Dictionary& dictionary, const std::vector<int32_t>& entries,
                          const ThemedPlan& plan) {
  const int g = state.GridSize;
  // Capped at kLayoutRows because LayoutCells and SlotCells have that many rows.
  const int count = std::min<int>(static_cast<int>(plan.words.size()), kLayoutRows);
  for (auto& row : state.LayoutCells) row.fill(-1);
  for (auto& row : state.SlotCells) row.fill(-1);
  for (int c = 0; c < kStoredCells; ++c) state.CellLetters[c].clear();
  for (Bytes& letter : state.EnteredLetters) letter.clear();

  // How many words cover each cell; a count above 1 marks a crossing.
  std::vector<int> slotsOnCell(size_t(g) * g, 0);
  for (int p = 0; p < count; ++p) {
    const ThemedWordPlacement& w = plan.words[p];
    const int n = dictionary.entries[entries[w.word]].length;
    // Letters past kLayoutColumns have no place in a layout row and are dropped.
    for (int i = 0; i < n && i < kLayoutColumns; ++i) {
      const int column = w.column + (w.horizontal ? i : 0);
      const int row = w.row + (w.horizontal ? 0 : i);
      // Example: with g = 15, column 3 and row 4 give cell 49.
      state.LayoutCells[p][i] = column * g + row;
      ++slotsOnCell[size_t(column) * g + row];
    }
  }

  // Ranked as the layout ranks its slots: longer first, then more crossings,
  // then the order placed.
  std::vector<int> rank(count);
  std::vector<int> crossingsOf(count, 0);
  for (int p = 0; p < count; ++p) {
    rank[p] = p;
    // Unused entries hold −1 and are skipped before slotsOnCell is indexed.
    for (int32_t cell : state.LayoutCells[p]) crossingsOf[p] += cell != -1 && slotsOnCell[cell] > 1;
  }
  // stable_sort keeps placement order among words of equal length and crossings, giving the third
  // tie-break.
  std::stable_sort(rank.begin(), rank.end(), [&](int a, int b) {
    const int la = dictionary.entries[entries[plan.words[a].word]].length;
    const int lb = dictionary.entries[entries[plan.words[b].word]].length;
    return la != lb ? la > lb : crossingsOf[a] > crossingsOf[b];
  });

  std::vector<int> slotOfPlaced(count);
  for (int s = 0; s < count; ++s) {
    state.SlotCells[s] = state.LayoutCells[rank[s]];
    slotOfPlaced[rank[s]] = s;
  }
  state.SlotCount = count;

  // Which slot lies on each cell, for CrossingSlot.
  std::vector<std::array<int, 2>> slotsAt(size_t(g) * g, {-1, -1});
  // A cell's first slot goes into pair[0] and the next into pair[1], so pair[1] stays −1 on
  // uncrossed cells.
  for (int s = 0; s < count; ++s) {
    for (int32_t cell : state.SlotCells[s]) {
      if (cell == -1) continue;
      auto& pair = slotsAt[cell];
      (pair[0] == -1 ? pair[0] : pair[1]) = s;
    }
  }

  for (int s = 0; s < count; ++s) {
    const DictionaryEntry& entry = dictionary.entries[entries[plan.words[rank[s]].word]];
    Slot& slot = state.Slots[s];
    slot.Word = entry.word;
    slot.Length = entry.length;
    slot.Clue.assign(TrimBytes(entry.clue));
    slot.Filled = true;
    slot.Reserved1 = 0;
    slot.Reserved2 = 0;
    // The layout row is copied and the remaining positions up to kSlotPositions are zeroed.
    for (int i = 0; i < kLayoutColumns; ++i) slot.Cells[i] = state.SlotCells[s][i];
    for (int i = kLayoutColumns; i < kSlotPositions; ++i) slot.Cells[i] = 0;
    for (int i = 0; i < slot.Length; ++i) {
      const int32_t cell = slot.Cells[i];
      slot.Letters[i] = entry.word[i];
      state.CellLetters[cell].assign(1, entry.word[i]);
      const auto& pair = slotsAt[cell];
      // Coverage is 2 on a crossing. CrossingSlot, indexed by cell number, names the other slot on
      // that cell.
      slot.Coverage[i] = pair[1] == -1 ? 1 : 2;
      if (pair[1] != -1) slot.CrossingSlot[cell] = pair[0] == s ? pair[1] : pair[0];
    }
  }
}

ThemedOutcome RunThemedPlacement(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                 uint32_t seed, int wordCount, const GenerationHooks& hooks, double effort,
                                 ThemedGrids grids) {
  ThemedOutcome outcome;
  outcome.asked = wordCount;
  // Seeding first makes both the sample of a long list and the search repeat exactly for the same
  // seed.
  random.Seed(seed);
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  // Reported before validation, so even a failed run shows the counter at zero.
  if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
  if (grids.smallest < 1 || grids.largest > kMaxGridSize || grids.smallest > grids.largest) {
    outcome.result = Failure("Недопустимый размер сетки кроссворда: от " + std::to_string(grids.smallest) + " до " +
                             std::to_string(grids.largest) + ".");
    return outcome;
  }

  // Distinct words that fit the grid, first occurrence kept.
  std::vector<int32_t> entries;
  std::vector<std::string_view> words;
  std::unordered_set<std::string_view> seen;
  // A word must fit both the largest grid and one layout row.
  const int longest = std::min(grids.largest, kLayoutColumns);
  for (int32_t e = 0; e < dictionary.DictionaryCount && e < kDictionaryCapacity; ++e) {
    const DictionaryEntry& entry = dictionary.entries[e];
    // Entries whose stated length differs from their byte count are skipped along with too-short
    // and too-long ones.
    if (entry.length < 2 || entry.length > longest || entry.length != static_cast<int32_t>(entry.word.size())) continue;
    if (!seen.insert(entry.word).second) continue;
    entries.push_back(e);
    words.push_back(entry.word);
  }
  outcome.usable = static_cast<int32_t>(words.size());
  if (words.size() < 2) {
    outcome.result = Failure("В списке меньше двух слов, годных для кроссворда (от 2 до " + std::to_string(longest) +
                             " русских букв): составлять не из чего.");
    return outcome;
  }
  // Example: 30 asked with 12 usable gives 12, unless kMaxThemedWords or kLayoutRows is smaller.
  const int wanted = std::min<int>({wordCount, static_cast<int>(words.size()), kMaxThemedWords, kLayoutRows});
  if (static_cast<int>(words.size()) < wordCount) {
    outcome.notice = "В списке только " + WordsCount(outcome.usable) + ", а задано " + std::to_string(wordCount) +
                     ": в кроссворд пойдут все.";
  }

  // A longer list gives the search a sample of its words, drawn by the seed.
  if (words.size() > kMaxThemedWords) {
    // Partial Fisher–Yates shuffle: each position takes a random word from those not yet drawn.
    // entries is swapped alongside so that entries[i] still names words[i].
    for (size_t i = 0; i < kMaxThemedWords; ++i) {
      const size_t j = i + static_cast<size_t>(random.RandomBelow(static_cast<int32_t>(words.size() - i)));
      std::swap(words[i], words[j]);
      std::swap(entries[i], entries[j]);
    }
    words.resize(kMaxThemedWords);
    entries.resize(kMaxThemedWords);
  }

  if (hooks.searchStarted) hooks.searchStarted();
  // Example: effort 1 and 10 wanted give 10 × kThemedStepsPerWord steps.
  const auto budget = static_cast<int64_t>(std::llround(effort * static_cast<double>(kThemedStepsPerWord) * wanted));
  int64_t layoutsCounted = 0;
  int gauge = -1;
  int calls = 0;
  const auto keepGoing = [&](const ThemedProgress& progress) {
    // Layouts looked at add to the counter, beside the run timer's ticks.
    state.VariantCounter += static_cast<int32_t>(progress.layouts - layoutsCounted);
    layoutsCounted = progress.layouts;
    // Two stars for each tenth of the budget spent: an even number keeps the
    // gauge's stars close together.
    const int stars = 2 * static_cast<int>(10 * progress.steps / std::max<int64_t>(1, budget));
    const bool moved = stars != gauge;
    gauge = stars;
    if (moved && hooks.backtrackDepth) hooks.backtrackDepth(stars);
    // Shown when the gauge moves, otherwise on every kCallsPerCounterShown-th call.
    if ((moved || ++calls % kCallsPerCounterShown == 0) && hooks.counterChanged) {
      hooks.counterChanged(state.VariantCounter);
    }
    if (hooks.processEvents) hooks.processEvents();
    return !state.InterruptRequested;
  };
  const ThemedPlan plan =
      PlanGrowingThemedCrossword(words, grids.smallest, grids.largest, wanted, budget, random, keepGoing);
  if (hooks.searchEnded) hooks.searchEnded();
  outcome.steps = plan.steps;

  // With fewer than two words the state is left untouched and placed stays 0.
  if (plan.words.size() >= 2) {
    state.GridSize = plan.gridSize;
    WriteThemedCrossword(state, dictionary, entries, plan);
    outcome.placed = state.SlotCount;
    if (static_cast<int>(plan.words.size()) < wanted) {
      std::vector<bool> placed(words.size(), false);
      // w.word indexes the sampled list, and entries maps it back to dictionary entries.
      for (const ThemedWordPlacement& w : plan.words) placed[w.word] = true;
      for (size_t i = 0; i < words.size(); ++i) {
        if (!placed[i]) outcome.unplaced.push_back(entries[i]);
      }
    }
  }
  // Checked after writing, so an interrupted run still leaves its best crossword in the state.
  if (state.InterruptRequested) {
    outcome.result = {GenerationStatus::Interrupted, {}};
    return outcome;
  }
  // The search found no two words to lay together, which the message reports as the words sharing
  // no letter.
  if (plan.words.size() < 2) {
    outcome.result = Failure("Слова списка не пересекаются: ни у каких двух из них нет общей буквы, "
                             "кроссворд составить нельзя.");
    return outcome;
  }
  outcome.result = {GenerationStatus::Finished, {}};
  return outcome;
}

}  // namespace zoreslov
