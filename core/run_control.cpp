/*
 * Drives generation attempts. RunGeneration seeds once, resets the counter and the interrupt flag,
 * then loops calling GenerateCrossword: any returned result ends the run, while a thrown exception
 * is counted and retried. ThrottledEvents and SearchDeadline build processEvents hooks that limit
 * how often the message pump and the clock are touched.
 */
#include "core/run_control.h"

#include <exception>
#include <string>

#include "core/word_filler.h"

namespace zoreslov {

GenerationResult RunGeneration(CrosswordState& state, const WordIndex& index, RandomSource& random, uint32_t seed,
                               const std::function<int()>& wordCount, const GenerationHooks& hooks, LayoutRule rule) {
  random.Seed(seed);
  // A crossword read from a file may have had another grid size; a new one
  // is always composed on the standard grid.
  state.GridSize = kStandardGridSize;
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);

  int failedInARow = 0;
  std::string lastError;
  while (!state.InterruptRequested) {
    if (hooks.processEvents) {
      hooks.processEvents();
      // Checked again right after the pump, because a click handled there may set the flag.
      if (state.InterruptRequested) break;
    }
    try {
      return GenerateCrossword(state, index, random, wordCount(), hooks, rule);
    } catch (const std::exception& e) {
      lastError = e.what();
    }
    ++state.VariantCounter;
    if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
    // Any return leaves the loop, so every exception counts toward the limit; the tenth ends the
    // run with its message.
    if (++failedInARow >= kMaxFailedAttempts) {
      return {GenerationStatus::Failed, "Кроссворд составить не удалось: " + lastError};
    }
  }
  return {GenerationStatus::Interrupted, {}};
}

GenerationResult RunGeneration(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                               uint32_t seed, const std::function<int()>& wordCount, const GenerationHooks& hooks,
                               LayoutRule rule) {
  // The index lives only for this run and is rebuilt on every call.
  const WordIndex index(dictionary);
  return RunGeneration(state, index, random, seed, wordCount, hooks, rule);
}

void RequestInterrupt(CrosswordState& state) { state.InterruptRequested = true; }

void CounterTick(CrosswordState& state) { ++state.VariantCounter; }

std::function<void()> ThrottledEvents(std::function<void()> pump, std::chrono::steady_clock::duration interval) {
  if (!pump) return {};
  return [pump = std::move(pump), interval, pumped = false, last = std::chrono::steady_clock::time_point{}]() mutable {
    const auto now = std::chrono::steady_clock::now();
    // The first call always pumps. With 10 ms, calls at 0, 4 and 12 ms pump at 0 and 12.
    if (pumped && now - last < interval) return;
    pumped = true;
    last = now;
    pump();
  };
}

SearchDeadline::SearchDeadline(CrosswordState& state, std::chrono::steady_clock::duration limit)
    : m_state(state), m_end(std::chrono::steady_clock::now() + limit) {}

std::function<void()> SearchDeadline::hook(std::function<void()> events) {
  // Captures this, so every copy of the hook shares m_calls and the deadline must outlive all of
  // them; the 1024th, 2048th … calls read the clock.
  return [this, events = std::move(events)] {
    if (events) events();
    if (++m_calls % kCallsPerClockRead == 0 && std::chrono::steady_clock::now() > m_end) {
      m_passed = true;
      RequestInterrupt(m_state);
    }
  };
}

}  // namespace zoreslov
