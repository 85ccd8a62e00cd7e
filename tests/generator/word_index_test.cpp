#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/word_index.h"
#include "tests/generator/generator_fixture.h"

namespace zoreslov {
namespace {

// The entry a plain scan from `from` stops at: the index must name the same
// one for every length, those with letter lists and those without.
int32_t ScanFrom(const Dictionary& d, int32_t from, int32_t length, const std::vector<FixedLetter>& fixed,
                 const std::vector<const Bytes*>& used) {
  for (int32_t e = std::max(from, 0); e < d.DictionaryCount; ++e) {
    const DictionaryEntry& entry = d.entries[e];
    if (entry.length != length || static_cast<int32_t>(entry.word.size()) != length) continue;
    bool fits = true;
    for (const FixedLetter& f : fixed) fits = fits && entry.word[f.position] == f.letter;
    for (const Bytes* w : used) fits = fits && *w != entry.word;
    if (fits) return e;
  }
  return d.DictionaryCount;
}

TEST(WordIndex, FindsWhatAPlainScanFindsForEveryLength) {
  const auto dictionary = testing::SyntheticDictionary(3000, 4, 5);
  const WordIndex index(*dictionary);
  std::mt19937 engine(9);
  auto below = [&](int n) { return static_cast<int32_t>(engine() % static_cast<uint32_t>(n)); };
  int found = 0;
  for (int query = 0; query < 3000; ++query) {
    const int32_t length = std::vector<int32_t>{2, 3, 5, 9, 10}[below(5)];
    const int32_t from = below(dictionary->DictionaryCount + 1);
    // Letters taken from some word, so that many queries have an answer.
    const Bytes& model = dictionary->entries[below(dictionary->DictionaryCount)].word;
    std::vector<FixedLetter> fixed;
    for (int32_t p = 0; p < length; ++p) {
      if (below(3) == 0) fixed.push_back({p, p < static_cast<int32_t>(model.size()) ? model[p] : 'x'});
    }
    std::vector<const Bytes*> used;
    if (below(2) == 0) used.push_back(&dictionary->entries[below(dictionary->DictionaryCount)].word);
    const int32_t expected = ScanFrom(*dictionary, from, length, fixed, used);
    const WordIndex::Candidate got = index.nextCandidate(from, length, fixed, used);
    ASSERT_EQ(got.entry, expected) << "query " << query << ", length " << length << ", from " << from;
    if (expected < dictionary->DictionaryCount) {
      EXPECT_EQ(got.word, dictionary->entries[expected].word);
      ++found;
    }
  }
  EXPECT_GT(found, 300);  // the comparison is not only between misses
}

}  // namespace
}  // namespace zoreslov
