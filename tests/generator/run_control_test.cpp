/*
 * Tests RunGeneration, the loop that seeds a RandomSource once and repeats crossword attempts, and
 * the ThrottledEvents and SearchDeadline helpers that pace event pumping and interruption.
 * RunFixture supplies a synthetic dictionary, its WordIndex, an empty state and a RandomSource for
 * the run to seed. Most tests check RunGeneration's status, message and VariantCounter against a
 * direct GenerateCrossword call with the same seed, or against counts kept in hooks. Interruption
 * travels through state->InterruptRequested, set by RequestInterrupt or by a SearchDeadline whose
 * limit has passed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "core/run_control.h"
#include "core/word_filler.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

// Members initialize in declaration order, so dictionary must stay declared before index, which is
// built from *dictionary.
struct RunFixture {
  std::unique_ptr<Dictionary> dictionary = testing::SyntheticDictionary(400, 10, 11);
  WordIndex index{*dictionary};
  std::unique_ptr<CrosswordState> state = testing::EmptyState();
  RandomSource random;

  // Copies the words of the first SlotCount slots in slot order, so two runs can be compared word
  // for word.
  std::vector<Bytes> words() const {
    std::vector<Bytes> list;
    for (int s = 0; s < state->SlotCount; ++s) list.push_back(state->Slots[s].Word);
    return list;
  }
};

// The run seeds once and every layout continues that stream, so a seed names
// one crossword.
TEST(RunGeneration, SeedsOnceAndIsReproducible) {
  RunFixture f;
  f.state->InterruptRequested = true;  // left over from an earlier run
  f.state->VariantCounter = 77;
  const GenerationResult result = RunGeneration(*f.state, f.index, f.random, 31, [] { return 14; }, {});
  ASSERT_EQ(result.status, GenerationStatus::Finished);
  EXPECT_TRUE(result.message.empty());
  EXPECT_TRUE(testing::FinishedCrosswordFaults(*f.state).empty());
  EXPECT_EQ(f.state->SlotCount, 14);
  const auto words = f.words();
  // The direct run below starts from an empty state, so equal counters show the run dropped the 77
  // and the leftover interrupt.
  const int32_t counter = f.state->VariantCounter;

  auto direct = testing::EmptyState();
  RandomSource random(31);
  ASSERT_EQ(GenerateCrossword(*direct, f.index, random, 14, {}).status, GenerationStatus::Finished);
  EXPECT_EQ(direct->VariantCounter, counter);
  for (int s = 0; s < direct->SlotCount; ++s) EXPECT_EQ(direct->Slots[s].Word, words[s]);

  // Same state and same RandomSource object again: reseeding with 31 must give the same words and
  // count.
  ASSERT_EQ(RunGeneration(*f.state, f.index, f.random, 31, [] { return 14; }, {}).status, GenerationStatus::Finished);
  EXPECT_EQ(f.words(), words);
  EXPECT_EQ(f.state->VariantCounter, counter);
}

// An attempt that throws counts one variant and the next attempt starts; the
// word count is asked anew for each attempt.
TEST(RunGeneration, RepeatsAttemptsThatThrow) {
  RunFixture f;
  int asked = 0;
  const GenerationResult result = RunGeneration(*f.state, f.index, f.random, 31, [&] {
    if (++asked <= 3) throw std::runtime_error("no memory");
    return 14;
  }, {});
  ASSERT_EQ(result.status, GenerationStatus::Finished);
  // Three throws and one success; the count is asked before every attempt, giving 4.
  EXPECT_EQ(asked, 4);

  auto direct = testing::EmptyState();
  RandomSource random(31);
  ASSERT_EQ(GenerateCrossword(*direct, f.index, random, 14, {}).status, GenerationStatus::Finished);
  // Each thrown attempt adds one variant on top of the successful attempt's own count.
  EXPECT_EQ(f.state->VariantCounter, direct->VariantCounter + 3);
}

TEST(RunGeneration, GivesUpWithTheErrorWhenEveryAttemptThrows) {
  RunFixture f;
  std::vector<int32_t> reported;
  GenerationHooks hooks;
  hooks.counterChanged = [&](int32_t value) { reported.push_back(value); };
  const GenerationResult result =
      RunGeneration(*f.state, f.index, f.random, 1, [] () -> int { throw std::runtime_error("broken"); }, hooks);
  EXPECT_EQ(result.status, GenerationStatus::Failed);
  EXPECT_NE(result.message.find("broken"), std::string::npos);
  // The run stops after kMaxFailedAttempts throws, and the last value reported through
  // counterChanged matches the counter.
  EXPECT_EQ(f.state->VariantCounter, kMaxFailedAttempts);
  EXPECT_EQ(reported.back(), kMaxFailedAttempts);
}

TEST(RunGeneration, InterruptionDuringAFailedAttemptEndsTheRun) {
  RunFixture f;
  int asked = 0;
  const GenerationResult result = RunGeneration(*f.state, f.index, f.random, 1, [&]() -> int {
    ++asked;
    RequestInterrupt(*f.state);
    throw std::runtime_error("broken");
  }, {});
  EXPECT_EQ(result.status, GenerationStatus::Interrupted);
  EXPECT_EQ(asked, 1);
  // The interrupt raised inside the throwing attempt wins over retrying: one attempt, one counted
  // variant.
  EXPECT_EQ(f.state->VariantCounter, 1);
}

TEST(RunGeneration, InterruptButtonStopsTheSearch) {
  RunFixture f;
  int calls = 0;
  GenerationHooks hooks;
  hooks.processEvents = [&] {
    // The hook ticks the counter itself, so 300 calls give at least 300 before the interrupt stops
    // the search.
    CounterTick(*f.state);
    if (++calls == 300) RequestInterrupt(*f.state);
  };
  const GenerationResult result = RunGeneration(*f.state, f.index, f.random, 3, [] { return 20; }, hooks);
  EXPECT_EQ(result.status, GenerationStatus::Interrupted);
  EXPECT_TRUE(f.state->InterruptRequested);
  EXPECT_GE(f.state->VariantCounter, 300);
}

// A grid size left by an opened file (2 gives no slot at all, 31 a larger
// grid) never carries into a run: every run composes on 20 × 20.
TEST(RunGeneration, AlwaysComposesOnTheStandardGrid) {
  for (const int32_t left : {2, 31}) {
    RunFixture f;
    f.state->GridSize = left;
    ASSERT_EQ(RunGeneration(*f.state, f.index, f.random, 31, [] { return 8; }, {}).status,
              GenerationStatus::Finished);
    EXPECT_EQ(f.state->GridSize, kStandardGridSize);
    EXPECT_TRUE(testing::FinishedCrosswordFaults(*f.state).empty()) << left;
  }
}

// A dictionary that cannot make any crossword ends the run with a message
// instead of searching forever.
TEST(RunGeneration, UnusableDictionaryFailsOnce) {
  // Neither an empty line nor a one-entry dictionary can fill 5 slots; the run must fail after
  // asking for the word count once.
  for (const char* line : {"", "КОТ - один кот"}) {
    auto dictionary = testing::DictionaryFromLines({line});
    auto state = testing::EmptyState();
    RandomSource random;
    int attempts = 0;
    const GenerationResult result = RunGeneration(*state, *dictionary, random, 1, [&] {
      ++attempts;
      return 5;
    }, {});
    EXPECT_EQ(result.status, GenerationStatus::Failed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(attempts, 1);
  }
  auto empty = std::make_unique<Dictionary>();
  auto state = testing::EmptyState();
  RandomSource random;
  // An empty Dictionary also ends in Failed rather than looping.
  EXPECT_EQ(RunGeneration(*state, *empty, random, 1, [] { return 5; }, {}).status, GenerationStatus::Failed);
}

TEST(ThrottledEvents, PumpsAtMostOncePerInterval) {
  int pumped = 0;
  // With an hour between pumps, only the first of 1000 calls gets through.
  auto rarely = ThrottledEvents([&] { ++pumped; }, std::chrono::hours(1));
  for (int i = 0; i < 1000; ++i) rarely();
  EXPECT_EQ(pumped, 1);

  pumped = 0;
  // A zero interval lets every call through.
  auto always = ThrottledEvents([&] { ++pumped; }, std::chrono::steady_clock::duration::zero());
  for (int i = 0; i < 1000; ++i) always();
  EXPECT_EQ(pumped, 1000);

  // An empty callback yields an empty function, so callers can test for it.
  EXPECT_FALSE(ThrottledEvents({}));
}

TEST(SearchDeadline, InterruptsOnlyOnceTheLimitHasPassedAndRunsTheEventsEveryCall) {
  auto state = testing::EmptyState();
  int pumped = 0;
  // With a zero limit, the deadline counts as passed only at the first clock read, which happens
  // on call kCallsPerClockRead.
  SearchDeadline passed(*state, std::chrono::steady_clock::duration::zero());
  const auto hook = passed.hook([&] { ++pumped; });
  // The search copies its hooks: a copy counts towards the same clock read.
  const auto copy = hook;
  // Alternating the hook and its copy keeps one shared call count: kCallsPerClockRead − 1 calls
  // leave the clock unread.
  for (unsigned i = 0; i + 1 < SearchDeadline::kCallsPerClockRead; ++i) (i % 2 ? hook : copy)();
  EXPECT_FALSE(passed.passed());
  EXPECT_FALSE(state->InterruptRequested);
  hook();
  EXPECT_TRUE(passed.passed());
  EXPECT_TRUE(state->InterruptRequested);
  // Events run on every call, clock read or not, so pumped equals kCallsPerClockRead.
  EXPECT_EQ(pumped, static_cast<int>(SearchDeadline::kCallsPerClockRead));

  auto fresh = testing::EmptyState();
  SearchDeadline distant(*fresh, std::chrono::hours(1));
  // A hook made without events still counts calls; ten clock reads an hour early never interrupt.
  const auto quiet = distant.hook();
  for (unsigned i = 0; i < 10 * SearchDeadline::kCallsPerClockRead; ++i) quiet();
  EXPECT_FALSE(distant.passed());
  EXPECT_FALSE(fresh->InterruptRequested);
}

}  // namespace
}  // namespace zoreslov
