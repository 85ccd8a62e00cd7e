// A generation run without windows: seeds the random source once, repeats
// attempts of GenerateCrossword while they fail with an exception (each one
// counted in VariantCounter), and stops on InterruptRequested. The windows
// add what they show around it: the counter text, " - ГОТОВО!", the pause,
// the beep and the solving window.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"
#include "core/random_source.h"
#include "core/word_index.h"

namespace zoreslov {

// Consecutive failed attempts after which a run gives up with the last error.
inline constexpr int kMaxFailedAttempts = 10;

// Resets VariantCounter and InterruptRequested, seeds `random` with `seed`
// (RandomSource::ClockSeed() for an unrepeatable run) and makes attempts until
// one finishes or is interrupted. wordCount is asked at the start of every
// attempt (the track bar may move during a run). A Failed attempt ends the
// run at once (retrying cannot help); an attempt that throws counts as a
// failed attempt and another follows, at most kMaxFailedAttempts in a row.
// Every run composes on the kStandardGridSize grid, whatever GridSize held,
// with layouts by `rule`.
GenerationResult RunGeneration(CrosswordState& state, const WordIndex& index, RandomSource& random, uint32_t seed,
                               const std::function<int()>& wordCount, const GenerationHooks& hooks,
                               LayoutRule rule = LayoutRule::Newspaper);

// The same, indexing the dictionary once for the run.
GenerationResult RunGeneration(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                               uint32_t seed, const std::function<int()>& wordCount, const GenerationHooks& hooks,
                               LayoutRule rule = LayoutRule::Newspaper);

// The interrupt button: the run stops before its next step.
void RequestInterrupt(CrosswordState& state);

// The once-a-second tick of a running search.
void CounterTick(CrosswordState& state);

// Wraps a message pump so that calling it often costs only a clock read: the
// pump runs at most once per interval. With the default 10 ms an interrupt
// click is seen well within 100 ms.
std::function<void()> ThrottledEvents(std::function<void()> pump,
                                      std::chrono::steady_clock::duration interval = std::chrono::milliseconds(10));

// A time limit for a search nobody may be there to interrupt (a word list
// too poor for any layout would keep the fill going forever). hook() gives
// the search's processEvents: `events` (may be empty), then, every
// kCallsPerClockRead calls, a clock read that interrupts the search once the
// limit has passed. The hook runs at every search step, microseconds apart,
// hence the clock only now and then. The search keeps copies of its hooks, so
// the count lives here: the deadline must outlive the search.
class SearchDeadline {
 public:
  static constexpr unsigned kCallsPerClockRead = 1024;

  SearchDeadline(CrosswordState& state, std::chrono::steady_clock::duration limit);
  SearchDeadline(const SearchDeadline&) = delete;
  SearchDeadline& operator=(const SearchDeadline&) = delete;

  std::function<void()> hook(std::function<void()> events = {});
  // The limit passed and interrupted the search.
  bool passed() const { return m_passed; }

 private:
  CrosswordState& m_state;
  std::chrono::steady_clock::time_point m_end;
  unsigned m_calls = 0;
  bool m_passed = false;
};

}  // namespace zoreslov
