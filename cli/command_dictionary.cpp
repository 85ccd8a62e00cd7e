#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "cli/commands.h"
#include "cli/options.h"
#include "core/dictionary.h"
#include "resources/builtin_resources.h"

namespace zoreslov::cli {

int RunDictionary(const Arguments& args) {
  if (WantsHelp(args)) {
    PrintHelp(stdout,
              "Использование: zoreslov-cli dictionary\n\n"
              "Сведения о встроенном словаре: строки, разные слова, строки и слова по длине.",
              {});
    return 0;
  }
  if (!args.empty()) {
    std::fprintf(stderr, "zoreslov-cli dictionary: параметров у команды нет\n");
    return 2;
  }
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  if (!text) {
    std::fprintf(stderr, "zoreslov-cli: в программе нет встроенного словаря\n");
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

  std::printf("Строк: %d\n", dictionary.DictionaryCount);
  std::printf("Разных слов: %zu\n", distinct.size());
  std::printf("Отброшено строк (сверх %d): %d\n", kDictionaryCapacity, dictionary.droppedLines);
  if (otherLengths > 0) std::printf("Строк со словами не от %d до %d букв: %d\n", kMinLength, kMaxLength, otherLengths);
  std::printf("\n| Букв | Строк | Разных слов |\n|---|---|---|\n");
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    std::printf("| %d | %d | %zu |\n", n, lines[n], words[n].size());
  }
  return 0;
}

}  // namespace zoreslov::cli
