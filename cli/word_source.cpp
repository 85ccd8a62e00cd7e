/*
 * Turns the command line's word source into a loaded dictionary and runs the themed composition,
 * reporting problems on stderr. LoadWordSource either cuts the built-in text at the chosen level
 * or reads a person's list and checks that it is usable. ComposeThemed runs the themed placement
 * with a fresh random source and prints its notices before passing on the result.
 */
#include "cli/word_source.h"

#include <cstdio>

#include "core/cp1251.h"
#include "core/random_source.h"
#include "core/themed_placement.h"
#include "core/word_list.h"
#include "resources/builtin_resources.h"

namespace zoreslov::cli {

int LoadWordSource(const std::string& listPath, DictionaryLevel level, bool themed, Dictionary& dictionary,
                   Bytes* title) {
  // Cleared first, so every failure return and the built-in path leave the title empty.
  if (title) title->clear();
  if (listPath.empty()) {
    const auto text = FindBuiltInResource(kDictionaryResourceName);
    if (!text) {
      std::fprintf(stderr, "zoreslov-cli: в программе нет встроенного словаря\n");
      return 1;
    }
    const auto table = FindBuiltInResource(kDictionaryLevelsResourceName);
    // Without a level table the text parses as empty, every count stays −1 and LevelText refuses
    // the level.
    const auto levelText = LevelText(*text, ParseLevelTable(table.value_or("")), level);
    if (!levelText) {
      std::fprintf(stderr, "zoreslov-cli: %s\n", MissingLevelMessage(level).c_str());
      return 1;
    }
    LoadDictionary(dictionary, *levelText);
    return 0;
  }
  const WordList list = ReadWordListFile(listPath);
  std::fprintf(stderr, "%s: %s", listPath.c_str(), DescribeWordList(list).c_str());
  if (list.status != WordListStatus::Read || list.entries.empty()) {
    std::fprintf(stderr, "zoreslov-cli generate: в списке «%s» нет ни одного годного слова\n", listPath.c_str());
    return 2;
  }
  // Only the fill needs this many words; a themed run accepts a smaller list.
  if (!themed && FillWordCount(list) < kEnoughWordsForFill) {
    std::fprintf(stderr,
                 "zoreslov-cli generate: из списка «%s» обычный кроссворд не составить: слов от 3 до 9 букв в нём %d, "
                 "а нужно не меньше %d; тематический кроссворд составляет --themed\n",
                 listPath.c_str(), FillWordCount(list), kEnoughWordsForFill);
    return 2;
  }
  LoadWordListDictionary(dictionary, list);
  if (title) *title = list.title;
  return 0;
}

GenerationResult ComposeThemed(CrosswordState& state, const Dictionary& dictionary, uint32_t seed, int wordCount,
                               int effort, const GenerationHooks& hooks) {
  RandomSource random;
  const ThemedOutcome outcome = RunThemedPlacement(state, dictionary, random, seed, wordCount, hooks, effort);
  if (!outcome.notice.empty()) std::fprintf(stderr, "%s\n", outcome.notice.c_str());
  // Unplaced words are listed only when placement finished; they are dictionary indexes, turned
  // into UTF-8 words and joined with commas.
  if (outcome.result.status == GenerationStatus::Finished && !outcome.unplaced.empty()) {
    std::string words;
    for (int32_t e : outcome.unplaced) words += (words.empty() ? "" : ", ") + Cp1251ToUtf8(dictionary.entries[e].word);
    std::fprintf(stderr, "Не поместились в кроссворд (%zu): %s\n", outcome.unplaced.size(), words.c_str());
  }
  return outcome.result;
}

}  // namespace zoreslov::cli
