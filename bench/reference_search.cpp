#include "bench/reference_search.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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
  // Per slot, every fitting entry (gathered when the slot begins drawing) and
  // how many of them are not drawn yet; -1: the slot has not begun.
  std::array<std::vector<int32_t>, kCandidateSlots> pool;
  std::array<int32_t, kCandidateSlots> left;
  left.fill(-1);
  std::array<bool, kCandidateSlots> oneCrossing{};
  int k = 0;
  int backtrackCount = 0;
  rule = EffectiveLayoutRule(rule, count);
  auto newLayout = [&] {
    if (!GenerateFullLayout(state, random, wordCount, hooks, rule)) return false;
    candidateIndex.fill(-1);
    left.fill(-1);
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
    if (hooks.processEvents) hooks.processEvents();
    if (state.InterruptRequested) {
      status = GenerationStatus::Interrupted;
      break;
    }

    Slot& slot = state.Slots[k];
    if (left[k] < 0) {
      pool[k].clear();
      for (int32_t e = 0; e < count; ++e) {
        const DictionaryEntry& entry = dictionary.entries[e];
        if (entry.length != slot.Length || static_cast<int32_t>(entry.word.size()) != entry.length) continue;
        bool fits = true;
        for (int i = 0; i < slot.Length && fits; ++i) {
          const Bytes& cell = state.CellLetters[slot.Cells[i]];
          fits = cell.empty() || cell == Bytes(1, entry.word[i]);
        }
        bool used = false;
        for (int s = 0; s < k && fits && !used; ++s) used = state.Slots[s].Word == entry.word;
        if (fits && !used) pool[k].push_back(e);
      }
      left[k] = static_cast<int32_t>(pool[k].size());
      int fixedCount = 0;
      for (int i = 0; i < slot.Length; ++i) fixedCount += !state.CellLetters[slot.Cells[i]].empty();
      oneCrossing[k] = fixedCount == 1;
    }

    const int32_t places = oneCrossing[k] ? std::max(left[k], kMinDrawPlaces) : left[k];
    const int32_t chosen = left[k] > 0 ? random.RandomBelow(places) : 0;
    if (left[k] > 0 && chosen < left[k]) {
      --left[k];
      std::swap(pool[k][chosen], pool[k][left[k]]);
      candidateIndex[k] = pool[k][left[k]];
      const DictionaryEntry& e = dictionary.entries[candidateIndex[k]];
      for (int i = 0; i < slot.Length; ++i) {
        state.CellLetters[slot.Cells[i]] = Bytes(1, e.word[i]);
        slot.Letters[i] = e.word[i];
      }
      slot.Filled = true;
      slot.Word = e.word;
      Bump(state, hooks);
      ++k;
      if (k < kCandidateSlots) {
        left[k] = -1;
        candidateIndex[k] = -1;
      }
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
      left[k] = -1;
      candidateIndex[k] = -1;
      --k;
      if (hooks.backtrackDepth) hooks.backtrackDepth(k);
      if (k == -1) {
        backtrackCount = 5000;
        k = 0;
        left[0] = 0;
        break;
      }
      Slot& removed = state.Slots[k];
      removed.Filled = false;
      for (int i = 0; i < removed.Length; ++i) {
        const int32_t c = removed.Cells[i];
        if (removed.Coverage[i] == 1) state.CellLetters[c].clear();
        if (removed.Coverage[i] == 2 && !state.Slots[removed.CrossingSlot[c]].Filled) state.CellLetters[c].clear();
      }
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
