#include "core/word_filler.h"

#include <algorithm>
#include <string>

#include "core/cp1251.h"
#include "core/layout.h"

namespace zoreslov {
namespace {

// Forces the next step to find slot 0 out of candidates and give up the layout.
inline constexpr int kSlotZeroDeadEnds = 5000;

GenerationResult Failure(std::string message) {
  return {GenerationStatus::Failed, std::move(message)};
}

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
    if (slot.Coverage[i] == 1 || (slot.Coverage[i] == 2 && !state.Slots[slot.CrossingSlot[c]].Filled)) {
      state.CellLetters[c].clear();
    }
  }
}

}  // namespace

WordFiller::WordFiller(CrosswordState& state, const WordIndex& index, RandomSource& random,
                       const GenerationHooks& hooks, int32_t minDrawPlaces)
    : m_state(state), m_index(index), m_random(random), m_hooks(hooks), m_minDrawPlaces(minDrawPlaces) {
  m_candidateIndex.fill(-1);
  for (auto& pool : m_pool) pool.reserve(64);
}

void WordFiller::begin() {
  m_candidateIndex.fill(-1);
  m_drawn.fill(false);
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

  const int k = m_slot;
  if (!m_drawn[k]) {
    // The slot's letters and the words before it stay as they are until the
    // slot is left backwards, so its pool is gathered once.
    const Slot& slot = m_state.Slots[k];
    std::array<FixedLetter, kLayoutColumns> fixed;
    int fixedCount = 0;
    bool fits = true;
    for (int i = 0; i < slot.Length && fits; ++i) {
      const Bytes& letter = m_state.CellLetters[slot.Cells[i]];
      if (letter.empty()) continue;
      fits = letter.size() == 1;  // a longer entry equals no single letter
      fixed[fixedCount++] = {i, letter[0]};
    }
    std::array<const Bytes*, kCandidateSlots> used;
    for (int s = 0; s < k; ++s) used[s] = &m_state.Slots[s].Word;
    m_pool[k].clear();
    if (fits) {
      m_index.allCandidates(slot.Length, std::span(fixed.data(), fixedCount), std::span(used.data(), k), m_pool[k]);
    }
    m_left[k] = static_cast<int32_t>(m_pool[k].size());
    m_drawn[k] = true;
    m_oneCrossing[k] = fixedCount == 1;
  }

  // With one crossing letter, a pool of a few entries (Й first: ЙЕМЕН; Ь
  // third: АЛЬКОВ) would put its words in every crossword that asks for
  // that letter: the draw is over at least m_minDrawPlaces places, and one
  // beyond the pool is a dead end, so that the crossing slot draws again.
  const int32_t places = m_oneCrossing[k] ? std::max(m_left[k], m_minDrawPlaces) : m_left[k];
  const int32_t chosen = m_left[k] > 0 ? m_random.RandomBelow(places) : 0;
  if (m_left[k] > 0 && chosen < m_left[k]) {
    // Take the entry drawn and set it aside behind those not drawn yet.
    std::vector<int32_t>& pool = m_pool[k];
    --m_left[k];
    std::swap(pool[chosen], pool[m_left[k]]);
    m_candidateIndex[k] = pool[m_left[k]];
    place(m_index.dictionary().entries[m_candidateIndex[k]].word);
    return m_slot == m_state.SlotCount ? StepResult::Completed : StepResult::Placed;
  }

  ++m_deadEnds;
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
  if (m_slot < kCandidateSlots) restart(m_slot);
}

// Back to the latest earlier slot crossing the stuck one (or slot 0); the
// slots passed over lose their words and will draw afresh, while the slot
// reached goes on drawing among the entries it has not tried.
void WordFiller::jumpBack() {
  const int stuck = m_slot;
  for (;;) {
    restart(m_slot);
    --m_slot;
    if (m_hooks.backtrackDepth) m_hooks.backtrackDepth(m_slot);
    if (m_slot == -1) {
      // Slot 0 has tried everything: the next step gives up the layout.
      m_deadEnds = kSlotZeroDeadEnds;
      m_slot = 0;
      m_drawn[0] = true;
      m_left[0] = 0;
      break;
    }
    RemoveWord(m_state, m_slot);
    if (m_slot == 0 || Crosses(m_state, stuck, m_slot)) break;
  }
  ++m_state.VariantCounter;
  if (m_hooks.counterChanged) m_hooks.counterChanged(m_state.VariantCounter);
}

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
