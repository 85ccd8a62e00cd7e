/*
 * Fills a layout's slots in order, trying dictionary entries one by one upward from a random
 * starting index per slot. An entry is placed when it has the slot's length, matches the letters
 * already in its squares and is not the word of an earlier slot. An exhausted slot is a dead end
 * and the search backs up; after more than kMaxDeadEnds dead ends it draws a new layout with fresh
 * starting indices. Each placement and each backtrack adds one to VariantCounter, reported through
 * counterChanged.
 */
#include "bench/reference_search.h"

#include <array>

#include "core/layout.h"
#include "core/word_filler.h"

namespace zoreslov {
namespace {

void Bump(CrosswordState& state, const GenerationHooks& hooks) {
  ++state.VariantCounter;
  if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
}

}  // namespace

GenerationResult ReferenceGenerateCrossword(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                            int wordCount, const GenerationHooks& hooks, LayoutRule rule) {
  const int32_t count = dictionary.DictionaryCount;
  std::array<int32_t, kCandidateSlots> candidateIndex;
  candidateIndex.fill(-1);
  int k = 0;
  int backtrackCount = 0;
  rule = EffectiveLayoutRule(rule, count);
  auto newLayout = [&] {
    if (!GenerateFullLayout(state, random, wordCount, hooks, rule)) return false;
    for (int32_t& c : candidateIndex) c = random.RandomBelow(count);
    for (int c = 0; c < kStoredCells; ++c) state.CellLetters[c].clear();
    backtrackCount = 0;
    k = 0;
    return true;
  };

  if (!newLayout()) {
    SetSlotClues(state, dictionary, candidateIndex);
    return {GenerationStatus::Interrupted, {}};
  }
  if (hooks.searchStarted) hooks.searchStarted();

  GenerationStatus status = GenerationStatus::Finished;
  for (;;) {
    if (state.InterruptRequested) {
      status = GenerationStatus::Interrupted;
      break;
    }
    // The index is raised before use, so the first entry tried for a slot is one past its random
    // start.
    ++candidateIndex[k];
    if (hooks.processEvents) hooks.processEvents();

    if (candidateIndex[k] < count) {
      const DictionaryEntry& e = dictionary.entries[candidateIndex[k]];
      Slot& slot = state.Slots[k];
      if (e.length != slot.Length) continue;
      bool fits = true;
      for (int i = 0; i < slot.Length && fits; ++i) {
        const Bytes& cell = state.CellLetters[slot.Cells[i]];
        fits = cell.empty() || cell == Bytes(1, e.word[i]);
      }
      if (!fits) continue;
      bool used = false;
      for (int s = 0; s < k && !used; ++s) used = state.Slots[s].Word == e.word;
      if (used) continue;

      for (int i = 0; i < slot.Length; ++i) {
        state.CellLetters[slot.Cells[i]] = Bytes(1, e.word[i]);
        slot.Letters[i] = e.word[i];
      }
      slot.Filled = true;
      slot.Word = e.word;
      Bump(state, hooks);
      ++k;
      candidateIndex[k] = random.RandomBelow(count);
      if (k == state.SlotCount) break;
      continue;
    }

    ++backtrackCount;
    if (backtrackCount > kMaxDeadEnds) {
      if (!newLayout()) {
        status = GenerationStatus::Interrupted;
        break;
      }
      continue;
    }
    const int u = k;
    for (;;) {
      candidateIndex[k] = random.RandomBelow(count);
      --k;
      if (hooks.backtrackDepth) hooks.backtrackDepth(k);
      // Backing up past slot 0 sets the dead-end count to 5000 and puts slot 0 beyond the last
      // entry, so the next step meets another dead end at once.
      if (k == -1) {
        backtrackCount = 5000;
        k = 0;
        candidateIndex[0] = count + 100;
        break;
      }
      Slot& removed = state.Slots[k];
      removed.Filled = false;
      for (int i = 0; i < removed.Length; ++i) {
        const int32_t c = removed.Cells[i];
        // A square covered by one word is cleared; a crossing square is cleared only if the
        // crossing word is not filled, so its letter stays while that word does.
        if (removed.Coverage[i] == 1) state.CellLetters[c].clear();
        if (removed.Coverage[i] == 2 && !state.Slots[removed.CrossingSlot[c]].Filled) state.CellLetters[c].clear();
      }
      // Undoing stops at slot 0 or at the first earlier slot that crosses the stuck slot u; slots
      // that do not cross it are undone on the way.
      if (k == 0) break;
      bool crosses = false;
      const Slot& stuck = state.Slots[u];
      for (int j = 0; j < stuck.Length; ++j) {
        crosses = crosses || (stuck.Coverage[j] == 2 && stuck.CrossingSlot[stuck.Cells[j]] == k);
      }
      if (crosses) break;
    }
    Bump(state, hooks);
  }

  if (hooks.searchEnded) hooks.searchEnded();
  SetSlotClues(state, dictionary, candidateIndex);
  return {status, {}};
}

}  // namespace zoreslov
