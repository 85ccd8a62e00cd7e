// The word search: fills the slots of the current layout in slot order. Each
// slot draws, uniformly from the run's random source, among the entries of its
// length whose letters agree with the letters already placed and whose word is
// not used yet, never drawing one entry twice; a slot with one crossing letter
// draws over at least kMinDrawPlaces places, a place beyond its entries being
// a dead end. (Taking the next fitting entry
// after a random start, as the search once did, favours a word that follows a
// long run of entries that rarely fit: in thousands of crosswords a few such
// words came back in one of fifty.) A slot with nothing left to draw is a dead
// end: the search jumps back to the latest earlier slot crossing it (or to
// slot 0), removing the words in between, and that slot goes on drawing among
// the entries it has not tried. After more than 3000 dead ends the layout is
// given up for a new one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"
#include "core/random_source.h"
#include "core/word_index.h"

namespace zoreslov {

inline constexpr int kCandidateSlots = 100;
// A slot with one crossing letter draws over at least this many places.
inline constexpr int32_t kMinDrawPlaces = 12;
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

  // minDrawPlaces: the places a slot with one crossing letter draws over at
  // least (tests of the other rules pass 0: a plain uniform draw).
  WordFiller(CrosswordState& state, const WordIndex& index, RandomSource& random, const GenerationHooks& hooks,
             int32_t minDrawPlaces = kMinDrawPlaces);

  // Starts on the layout in the state: no slot has drawn yet, empty cell
  // letters, no dead ends, slot 0 current.
  void begin();

  StepResult step();

  int currentSlot() const { return m_slot; }
  int deadEnds() const { return m_deadEnds; }
  // The dictionary entry slot s holds (−1 before its first word).
  int32_t cursor(int slot) const { return m_candidateIndex[slot]; }
  std::span<const int32_t> candidateIndex() const { return m_candidateIndex; }
  // The entries slot s may still draw, once it has started drawing.
  int32_t entriesLeft(int slot) const { return m_drawn[slot] ? m_left[slot] : -1; }

 private:
  void place(std::string_view word);
  void jumpBack();
  // Forgets what slot s has drawn: its next step draws among every fitting entry.
  void restart(int slot) {
    m_drawn[slot] = false;
    m_candidateIndex[slot] = -1;
  }

  CrosswordState& m_state;
  const WordIndex& m_index;
  RandomSource& m_random;
  const GenerationHooks& m_hooks;
  int32_t m_minDrawPlaces;
  std::array<int32_t, kCandidateSlots> m_candidateIndex;
  // Per slot, the entries that fitted when it began drawing; the first
  // m_left of them are not drawn yet.
  std::array<std::vector<int32_t>, kCandidateSlots> m_pool;
  std::array<int32_t, kCandidateSlots> m_left{};
  std::array<bool, kCandidateSlots> m_drawn{};
  std::array<bool, kCandidateSlots> m_oneCrossing{};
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
