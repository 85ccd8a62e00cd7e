#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "cli/commands.h"
#include "core/dictionary.h"
#include "resources/builtin_resources.h"

namespace zoreslov::cli {

int RunDictionary(const Arguments& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "zoreslov-cli dictionary: takes no arguments\n");
    return 2;
  }
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  if (!text) {
    std::fprintf(stderr, "zoreslov-cli: the built-in dictionary is missing\n");
    return 1;
  }
  Dictionary dictionary;
  LoadDictionary(dictionary, *text);

  constexpr int kMinLength = 2, kMaxLength = 16;
  std::array<int, kMaxLength + 1> lines{};
  std::array<std::set<std::string>, kMaxLength + 1> words;
  std::set<std::string> distinct;
  int otherLengths = 0;
  for (int i = 0; i < dictionary.DictionaryCount; ++i) {
    const DictionaryEntry& e = dictionary.entries[i];
    if (e.length == 0) continue;
    distinct.insert(e.word);
    if (e.length < kMinLength || e.length > kMaxLength) {
      ++otherLengths;
      continue;
    }
    ++lines[e.length];
    words[e.length].insert(e.word);
  }

  std::printf("Lines: %d\n", dictionary.DictionaryCount);
  std::printf("Distinct words: %zu\n", distinct.size());
  std::printf("Dropped lines (beyond %d): %d\n", kDictionaryCapacity, dictionary.droppedLines);
  if (otherLengths > 0) std::printf("Lines with words outside %d-%d letters: %d\n", kMinLength, kMaxLength, otherLengths);
  std::printf("\n| Letters | Lines | Distinct words |\n|---|---|---|\n");
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    std::printf("| %d | %d | %zu |\n", n, lines[n], words[n].size());
  }
  return 0;
}

}  // namespace zoreslov::cli
