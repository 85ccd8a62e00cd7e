// How often the same answers come back: composes many twenty-word crosswords
// from the built-in dictionary at one level and prints the ten answers of five
// letters or more that stand in the most of them, with the share of the
// crosswords each stands in.
//   bench_variety [--level easy|normal|hard] [--count N] [--seed S] [--top T]
// Crossword k is the one seed S + k gives, as `zoreslov-cli generate` makes it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/cp1251.h"
#include "core/dictionary_level.h"
#include "core/run_control.h"
#include "core/word_index.h"
#include "resources/builtin_resources.h"

int main(int argc, char** argv) {
  using namespace zoreslov;
  DictionaryLevel level = kDefaultLevel;
  int count = 1000;
  uint32_t seed = 1;
  size_t top = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--level" && i + 1 < argc && ParseLevelKey(argv[i + 1])) {
      level = *ParseLevelKey(argv[++i]);
    } else if (arg == "--count" && i + 1 < argc) {
      count = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--top" && i + 1 < argc) {
      top = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: bench_variety [--level easy|normal|hard] [--count N] [--seed S] [--top T]\n");
      return 2;
    }
  }
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  const auto table = FindBuiltInResource(kDictionaryLevelsResourceName);
  const auto levelText = text && table ? LevelText(*text, ParseLevelTable(*table), level) : std::nullopt;
  if (!levelText) {
    std::fprintf(stderr, "bench_variety: no level %s in the built-in dictionary\n",
                 std::string(LevelKey(level)).c_str());
    return 1;
  }
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *levelText);
  const WordIndex index(*dictionary);

  auto state = std::make_unique<CrosswordState>();
  RandomSource random;
  GenerationHooks hooks;
  std::map<Bytes, int> crosswordsWith;
  int words = 0;
  for (int k = 0; k < count; ++k) {
    ClearCrosswordState(*state);
    state->GridSize = kStandardGridSize;
    const GenerationResult result = RunGeneration(*state, index, random, seed + k, [] { return 20; }, hooks);
    if (result.status != GenerationStatus::Finished) {
      std::fprintf(stderr, "seed %u: no crossword: %s\n", seed + k, result.message.c_str());
      return 1;
    }
    std::set<Bytes> answers;
    for (int s = 0; s < state->SlotCount; ++s) {
      ++words;
      if (state->Slots[s].Word.size() >= 5) answers.insert(state->Slots[s].Word);
    }
    for (const Bytes& answer : answers) ++crosswordsWith[answer];
  }

  std::vector<std::pair<int, Bytes>> ranked;
  for (const auto& [answer, n] : crosswordsWith) ranked.emplace_back(n, answer);
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::printf("level %s: %d crosswords of 20 words (seeds %u…%u), %d words, %zu distinct answers of 5+ letters\n",
              std::string(LevelKey(level)).c_str(), count, seed, seed + count - 1, words, crosswordsWith.size());
  std::printf("| answer | crosswords | share |\n|---|---|---|\n");
  for (size_t i = 0; i < std::min(top, ranked.size()); ++i) {
    std::printf("| %s | %d | %.1f %% |\n", Cp1251ToUtf8(ranked[i].second).c_str(), ranked[i].first,
                100.0 * ranked[i].first / count);
  }
  return 0;
}
