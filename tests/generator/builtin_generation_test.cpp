/*
 * Runs generation over the built-in dictionary for each difficulty level, each word count from
 * kMinWordCount to kMaxWordCount and four seeds, then checks every finished state with the
 * fixture's fault checker and the layout census. Each level's text is cut from the full dictionary
 * by the level table, then loaded into a fresh Dictionary and indexed; one state is reused for all
 * runs of a level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/layout_census.h"
#include "core/dictionary_level.h"
#include "core/layout.h"
#include "core/run_control.h"
#include "core/word_filler.h"
#include "resources/builtin_resources.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

// Crosswords of every size from every level of the built-in dictionary keep
// every property of a finished crossword, and read as a newspaper's do.
TEST(BuiltInDictionary, MakesSoundCrosswordsOfEverySizeOnEveryLevel) {
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  const auto levels = FindBuiltInResource(kDictionaryLevelsResourceName);
  ASSERT_TRUE(text.has_value());
  ASSERT_TRUE(levels.has_value());
  for (DictionaryLevel level : kAllLevels) {
    const auto levelText = LevelText(*text, ParseLevelTable(*levels), level);
    ASSERT_TRUE(levelText.has_value()) << LevelKey(level);
    auto dictionary = std::make_unique<Dictionary>();
    LoadDictionary(*dictionary, *levelText);
    const WordIndex index(*dictionary);
    auto state = testing::EmptyState();
    for (int wordCount = kMinWordCount; wordCount <= kMaxWordCount; ++wordCount) {
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        RandomSource random;
        // The run seed is seed * 100 + wordCount, so each pair gets its own: seed 3 with 12 words
        // runs as 312.
        const GenerationResult result =
            RunGeneration(*state, index, random, seed * 100 + wordCount, [&] { return wordCount; }, {});
        SCOPED_TRACE(std::string(LevelKey(level)) + ", " + std::to_string(wordCount) + " words, seed " +
                     std::to_string(seed));
        ASSERT_EQ(result.status, GenerationStatus::Finished) << result.message;
        EXPECT_EQ(state->SlotCount, wordCount);
        const auto faults = testing::FinishedCrosswordFaults(*state);
        // faults.front() is evaluated only when the expectation fails, that is, only when the list
        // is not empty.
        EXPECT_TRUE(faults.empty()) << faults.front();
        for (int s = 0; s < state->SlotCount; ++s) EXPECT_FALSE(state->Slots[s].Clue.empty()) << "slot " << s;
        const LayoutCensus census = TakeLayoutCensus(*state);
        EXPECT_EQ(census.touching, 0);
        EXPECT_EQ(census.sharedInLine, 0);
        EXPECT_EQ(census.longCrossedOnce, 0);
        // A newspaper layout has no touching words, no square shared within a line and no long
        // word crossed once; words crossed once are bounded by a limit that depends on the word
        // count.
        EXPECT_LE(census.crossedOnce, MaxSingleCrossed(wordCount));
      }
    }
  }
}

}  // namespace
}  // namespace zoreslov
