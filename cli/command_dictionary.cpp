/*
 * Prints statistics about the built-in dictionary: its line count, its distinct words, the lines
 * dropped over capacity, and a table of lines and distinct words for each word length from 2 to
 * 16. Then, for each level, it prints the lines and the distinct words of 3 to 9 letters. The
 * whole dictionary is loaded once for the first part. Each level's text is cut from the same
 * resource through the level table and loaded into a Dictionary of its own.
 */
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "cli/commands.h"
#include "cli/options.h"
#include "core/dictionary.h"
#include "core/dictionary_level.h"
#include "resources/builtin_resources.h"

namespace zoreslov::cli {

int RunDictionary(const Arguments& args) {
  if (WantsHelp(args)) {
    PrintHelp(stdout,
              "Использование: zoreslov-cli dictionary\n\n"
              "Сведения о встроенном словаре: строки, разные слова, строки и слова по длине,\n"
              "строки и разные слова из 3–9 букв каждого уровня.",
              {});
    return 0;
  }
  // The command takes no parameters, so any argument is a usage error with exit code 2.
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
  // Both arrays are indexed by the length itself, so indexes 0 and 1 stay unused. A length of 17
  // or more never reaches them because of the range check below.
  std::array<int, kMaxLength + 1> lines{};
  std::array<std::set<std::string>, kMaxLength + 1> words;
  std::set<std::string> distinct;
  int otherLengths = 0;
  for (int i = 0; i < dictionary.DictionaryCount; ++i) {
    const DictionaryEntry& e = dictionary.entries[i];
    // Entries of zero length are skipped entirely: they count neither as distinct words nor as
    // lines of any length.
    if (e.length == 0) continue;
    distinct.insert(e.word);
    // A word outside 2 to 16 letters still counts among the distinct words above, but only in
    // otherLengths here.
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

  const auto table = FindBuiltInResource(kDictionaryLevelsResourceName);
  // A missing level table is parsed as an empty string. Then each level for which LevelText finds
  // no text is printed as absent, and the loop goes on.
  const LevelTable levels = ParseLevelTable(table.value_or(""));
  std::printf("\n| Уровень | Строк | Разных слов из 3–9 букв |\n|---|---|---|\n");
  for (DictionaryLevel level : kAllLevels) {
    const auto levelText = LevelText(*text, levels, level);
    if (!levelText) {
      std::printf("| %s | нет | нет |\n", std::string(LevelTitle(level)).c_str());
      continue;
    }
    Dictionary part;
    LoadDictionary(part, *levelText);
    std::set<std::string> answers;
    for (int i = 0; i < part.DictionaryCount; ++i) {
      if (part.entries[i].length >= 3 && part.entries[i].length <= 9) answers.insert(part.entries[i].word);
    }
    std::printf("| %s | %d | %zu |\n", std::string(LevelTitle(level)).c_str(), part.DictionaryCount, answers.size());
  }
  return 0;
}

}  // namespace zoreslov::cli
