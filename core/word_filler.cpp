/*
 * Fills a layout's slots with dictionary words and wraps that search in the crossword generation
 * entry points. GenerateCrossword checks its inputs, builds a layout, calls begin() and then loops
 * on WordFiller::step until a step completes, is interrupted or exhausts the layout. Exhaustion
 * brings a new layout and a fresh begin(). Each step asks the WordIndex for the next fitting
 * unused entry after the slot's cursor, and a dead end makes the search jump back, clearing words.
 * The cursors, which hold each filled slot's entry, are read afterwards by SetSlotClues to give
 * every slot its clue.
 */
#include "core/word_filler.h"

#include <algorithm>
#include <string>

#include "core/cp1251.h"
#include "core/layout.h"

namespace zoreslov {
namespace {

// Forces the next step to find slot 0 out of candidates and give up the layout.
inline constexpr int kSlotZeroDeadEnds = 5000;
// Added to entryCount for slot 0's cursor, so the next step's `from` is past the end and no scan
// runs at all.
inline constexpr int32_t kPastTheEnd = 100;

GenerationResult Failure(std::string message) {
  return {GenerationStatus::Failed, std::move(message)};
}

// A cell with Coverage 2 is shared by two slots, and CrossingSlot, indexed by cell, names the
// other one.
bool Crosses(const CrosswordState& state, int slot, int other) {
  const Slot& s = state.Slots[slot];
  for (int j = 0; j < s.Length; ++j) {
    if (s.Coverage[j] == 2 && s.CrossingSlot[s.Cells[j]] == other) return true;
  }
  return false;
}

// A crossing letter stays while the slot crossing there still holds its word.
void RemoveWord(CrosswordState& state, int k) {
  Slot& slot = state.Slots[k];
  slot.Filled = false;
  for (int i = 0; i < slot.Length; ++i) {
    const int32_t c = slot.Cells[i];
    // A Coverage 1 cell belongs to this slot alone; a shared cell is cleared only when its
    // crossing slot is empty too, since a filled crossing slot still needs that letter.
    if (slot.Coverage[i] == 1 || (slot.Coverage[i] == 2 && !state.Slots[slot.CrossingSlot[c]].Filled)) {
      state.CellLetters[c].clear();
    }
  }
}

}  // namespace

WordFiller::WordFiller(CrosswordState& state, const WordIndex& index, RandomSource& random,
                       const GenerationHooks& hooks)
    : m_state(state), m_index(index), m_random(random), m_hooks(hooks) {
  // A cursor of −1 names no entry, so SetSlotClues clears every clue if the run stops before
  // begin().
  m_candidateIndex.fill(-1);
}

void WordFiller::begin() {
  // Random starting cursors make each run scan the dictionary from different points.
  for (int32_t& cursor : m_candidateIndex) cursor = m_random.RandomBelow(m_index.entryCount());
  for (int c = 0; c < kStoredCells; ++c) m_state.CellLetters[c].clear();
  m_deadEnds = 0;
  m_slot = 0;
}

WordFiller::StepResult WordFiller::step() {
  if (m_state.InterruptRequested) return StepResult::Interrupted;
  if (m_hooks.processEvents) {
    m_hooks.processEvents();
    if (m_state.InterruptRequested) return StepResult::Interrupted;
  }

  const Slot& slot = m_state.Slots[m_slot];
  // The scan resumes after the entry last tried: a fresh cursor at r starts at r + 1, and a slot
  // reached by jumpBack skips the word it held.
  const int32_t from = m_candidateIndex[m_slot] + 1;
  const int32_t end = m_index.entryCount();
  WordIndex::Candidate found{end, {}};
  if (from < end) {
    std::array<FixedLetter, kLayoutColumns> fixed;
    int fixedCount = 0;
    bool fits = true;
    // Letters already in the slot's cells become fixed positions; a cell holding more than one
    // byte makes the slot unfittable, so the step takes the dead end.
    for (int i = 0; i < slot.Length && fits; ++i) {
      const Bytes& letter = m_state.CellLetters[slot.Cells[i]];
      if (letter.empty()) continue;
      fits = letter.size() == 1;  // a longer entry equals no single letter
      fixed[fixedCount++] = {i, letter[0]};
    }
    std::array<const Bytes*, kCandidateSlots> used;
    // Slots fill in order, so slots 0 … m_slot − 1 all hold words, and none of them may be
    // repeated.
    for (int s = 0; s < m_slot; ++s) used[s] = &m_state.Slots[s].Word;
    if (fits) {
      found = m_index.nextCandidate(from, slot.Length, std::span(fixed.data(), fixedCount),
                                    std::span(used.data(), m_slot));
    }
  }

  if (found.entry < end) {
    m_candidateIndex[m_slot] = found.entry;
    place(found.word);
    // place() has already advanced m_slot, so equality means the last slot was just filled.
    return m_slot == m_state.SlotCount ? StepResult::Completed : StepResult::Placed;
  }

  m_candidateIndex[m_slot] = std::max(from, end);
  ++m_deadEnds;
  // With kMaxDeadEnds at 3000, the 3001st dead end on a layout gives it up.
  if (m_deadEnds > kMaxDeadEnds) return StepResult::LayoutExhausted;
  jumpBack();
  return StepResult::DeadEnd;
}

void WordFiller::place(std::string_view word) {
  Slot& slot = m_state.Slots[m_slot];
  for (int i = 0; i < slot.Length; ++i) {
    m_state.CellLetters[slot.Cells[i]].assign(1, word[i]);
    slot.Letters[i] = word[i];
  }
  slot.Filled = true;
  slot.Word = word;
  ++m_state.VariantCounter;
  if (m_hooks.counterChanged) m_hooks.counterChanged(m_state.VariantCounter);
  ++m_slot;
  // The next slot gets a fresh random start, and the bound keeps the write inside the cursor
  // array.
  if (m_slot < kCandidateSlots) m_candidateIndex[m_slot] = m_random.RandomBelow(m_index.entryCount());
}

// Back to the latest earlier slot crossing the stuck one (or slot 0); the
// slots passed over lose their words and start again from random entries,
// while the slot reached continues after the word it held.
void WordFiller::jumpBack() {
  const int stuck = m_slot;
  for (;;) {
    // The stuck slot and every slot passed over restart from random entries.
    m_candidateIndex[m_slot] = m_random.RandomBelow(m_index.entryCount());
    --m_slot;
    if (m_hooks.backtrackDepth) m_hooks.backtrackDepth(m_slot);
    // Stepping back from slot 0 leaves nothing to retry: at 5000 dead ends, the next step finds
    // cursor entryCount + 100, so `from` is at least end. That step counts 5001 dead ends, more
    // than 3000, and returns LayoutExhausted.
    if (m_slot == -1) {
      m_deadEnds = kSlotZeroDeadEnds;
      m_slot = 0;
      m_candidateIndex[0] = m_index.entryCount() + kPastTheEnd;
      break;
    }
    RemoveWord(m_state, m_slot);
    // The slot reached loses its word but keeps its cursor, so the next step tries the entries
    // after it.
    if (m_slot == 0 || Crosses(m_state, stuck, m_slot)) break;
  }
  ++m_state.VariantCounter;
  if (m_hooks.counterChanged) m_hooks.counterChanged(m_state.VariantCounter);
}

// The checks run in this order, and the first failing one is returned.
GenerationResult CheckGenerationInputs(const CrosswordState& state, const WordIndex& index, int wordCount) {
  if (index.entryCount() == 0) {
    return Failure("Словарь не загружен: кроссворд составить не из чего.");
  }
  if (wordCount < kMinWordCount || wordCount > kMaxWordCount) {
    return Failure("Число слов должно быть от 5 до 20, а задано " + std::to_string(wordCount) + ".");
  }
  if (index.slotWordCount() < wordCount) {
    return Failure("В словаре меньше " + std::to_string(wordCount) +
                   " разных слов длиной от 3 до 9 букв: кроссворд составить не из чего.");
  }
  if (state.GridSize < 1 || state.GridSize > kMaxGridSize) {
    return Failure("Недопустимый размер сетки кроссворда: " + std::to_string(state.GridSize) + ".");
  }
  return {};
}

void SetSlotClues(CrosswordState& state, const Dictionary& dictionary, std::span<const int32_t> candidateIndex) {
  for (int s = 0; s < state.SlotCount; ++s) {
    // Slots beyond the span get −1 and so an empty clue.
    const int32_t e = s < static_cast<int>(candidateIndex.size()) ? candidateIndex[s] : -1;
    if (e >= 0 && e < dictionary.DictionaryCount && e < static_cast<int32_t>(dictionary.entries.size())) {
      state.Slots[s].Clue.assign(TrimBytes(dictionary.entries[e].clue));
    } else {
      state.Slots[s].Clue.clear();
    }
  }
}

GenerationResult GenerateCrossword(CrosswordState& state, const WordIndex& index, RandomSource& random,
                                   int wordCount, const GenerationHooks& hooks, LayoutRule rule) {
  if (GenerationResult check = CheckGenerationInputs(state, index, wordCount);
      check.status != GenerationStatus::Finished) {
    return check;
  }
  WordFiller filler(state, index, random, hooks);
  // The rule is adjusted once and reused for every new layout.
  rule = EffectiveLayoutRule(rule, index.entryCount());
  if (!GenerateFullLayout(state, random, wordCount, hooks, rule)) {
    SetSlotClues(state, index.dictionary(), filler.candidateIndex());
    return {GenerationStatus::Interrupted, {}};
  }
  filler.begin();
  if (hooks.searchStarted) hooks.searchStarted();

  GenerationStatus status = GenerationStatus::Finished;
  for (bool searching = true; searching;) {
    switch (filler.step()) {
      case WordFiller::StepResult::Placed:
      case WordFiller::StepResult::DeadEnd:
        break;
      case WordFiller::StepResult::Completed:
        searching = false;
        break;
      case WordFiller::StepResult::Interrupted:
        status = GenerationStatus::Interrupted;
        searching = false;
        break;
      case WordFiller::StepResult::LayoutExhausted:
        // A new layout needs begin() again, which resets the cursors and cell letters left by the
        // old one.
        if (GenerateFullLayout(state, random, wordCount, hooks, rule)) {
          filler.begin();
        } else {
          status = GenerationStatus::Interrupted;
          searching = false;
        }
        break;
    }
  }

  if (hooks.searchEnded) hooks.searchEnded();
  SetSlotClues(state, index.dictionary(), filler.candidateIndex());
  return {status, {}};
}

GenerationResult GenerateCrossword(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                   int wordCount, const GenerationHooks& hooks, LayoutRule rule) {
  const WordIndex index(dictionary);
  return GenerateCrossword(state, index, random, wordCount, hooks, rule);
}

}  // namespace zoreslov
