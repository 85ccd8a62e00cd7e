// The word search: fills the slots of the current layout in slot order. Each
// slot scans the dictionary from a random entry towards the end and takes the
// first entry of its length whose letters agree with the letters already
// placed and whose word is not used yet. A slot whose scan passes the end is a
// dead end: the search jumps back to the latest earlier slot crossing it (or
// to slot 0), removing the words in between, and continues that slot's scan.
// After more than 3000 dead ends the layout is given up for a new one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"
#include "core/random_source.h"
#include "core/word_index.h"

namespace zoreslov {

inline constexpr int kCandidateSlots = 100;
inline constexpr int kMaxDeadEnds = 3000;

// The search on the current layout, one step at a time. A step is one
// candidate search for the current slot: it places the next fitting entry or
// takes the dead end. Working values live here; the state holds the words.
class WordFiller {
 public:
  enum class StepResult {
    Placed,           // a word went into the current slot
    Completed,        // ... and it was the last slot
    DeadEnd,          // the slot ran out; the search jumped back
    LayoutExhausted,  // too many dead ends: a new layout is needed, then begin()
    Interrupted,      // InterruptRequested was set; nothing was done
  };

  WordFiller(CrosswordState& state, const WordIndex& index, RandomSource& random, const GenerationHooks& hooks);

  // Starts on the layout in the state: fresh random cursors for all slots,
  // empty cell letters, no dead ends, slot 0 current.
  void begin();

  StepResult step();

  int currentSlot() const { return m_slot; }
  int deadEnds() const { return m_deadEnds; }
  // The dictionary entry slot s looks at (while filled: the entry it holds).
  int32_t cursor(int slot) const { return m_candidateIndex[slot]; }
  void setCursor(int slot, int32_t entry) { m_candidateIndex[slot] = entry; }
  std::span<const int32_t> candidateIndex() const { return m_candidateIndex; }

 private:
  void place(std::string_view word);
  void jumpBack();

  CrosswordState& m_state;
  const WordIndex& m_index;
  RandomSource& m_random;
  const GenerationHooks& m_hooks;
  std::array<int32_t, kCandidateSlots> m_candidateIndex;
  int m_slot = 0;
  int m_deadEnds = 0;
};

// Makes a whole new crossword of wordCount words: a full layout by `rule` (as
// EffectiveLayoutRule makes it for the dictionary's size), the search (new
// layouts as needed) and the clue of every slot. Ends Finished, or
// Interrupted when InterruptRequested is set (checked after every hook call),
// or Failed before any work when the dictionary is empty or has fewer than
// wordCount distinct words of 3 to 9 letters, wordCount is outside
// kMinWordCount … kMaxWordCount or GridSize is unusable.
// Drawing, pausing and opening the solving window are the caller's.
GenerationResult GenerateCrossword(CrosswordState& state, const WordIndex& index, RandomSource& random,
                                   int wordCount, const GenerationHooks& hooks,
                                   LayoutRule rule = LayoutRule::Newspaper);

// The same, building the index first (a few milliseconds for a large dictionary).
GenerationResult GenerateCrossword(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                   int wordCount, const GenerationHooks& hooks,
                                   LayoutRule rule = LayoutRule::Newspaper);

// Checks that make a run pointless; Finished (empty message) when it can go.
GenerationResult CheckGenerationInputs(const CrosswordState& state, const WordIndex& index, int wordCount);

// Clue of slots 0 … SlotCount − 1: the trimmed clue of the entry the slot's
// cursor names (for a filled slot, the entry of its word); empty when the
// cursor names no entry.
void SetSlotClues(CrosswordState& state, const Dictionary& dictionary, std::span<const int32_t> candidateIndex);

}  // namespace zoreslov
