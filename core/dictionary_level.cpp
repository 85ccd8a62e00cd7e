/*
 * Names the difficulty levels, reads the level file's line counts and cuts the built-in text to
 * the chosen level. A level's value indexes three parallel arrays of keys, titles and counts, so
 * the enum's order has to match them. LevelText walks line ends by the same CR, LF and CR LF rules
 * as ForEachLine, so a level's text holds exactly the lines the loader will see.
 */
#include "core/dictionary_level.h"

#include "core/dictionary.h"

namespace zoreslov {
namespace {

size_t Index(DictionaryLevel level) { return static_cast<size_t>(level); }

}  // namespace

std::string_view LevelKey(DictionaryLevel level) {
  static constexpr std::array<std::string_view, 3> kKeys = {"easy", "normal", "hard"};
  return kKeys[Index(level)];
}

std::optional<DictionaryLevel> ParseLevelKey(std::string_view key) {
  for (DictionaryLevel level : kAllLevels) {
    if (LevelKey(level) == key) return level;
  }
  return std::nullopt;
}

std::string_view LevelTitle(DictionaryLevel level) {
  static constexpr std::array<std::string_view, 3> kTitles = {"Лёгкий", "Обычный", "Трудный"};
  return kTitles[Index(level)];
}

LevelTable ParseLevelTable(std::string_view text) {
  LevelTable table;
  ForEachLine(text, [&](std::string_view line) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    const std::optional<DictionaryLevel> level = ParseLevelKey(line.substr(0, space));
    const std::string_view count = line.substr(space + 1);
    // Nine digits at most fit in int32, so std::stol cannot throw or overflow here. A later line
    // for the same level replaces an earlier one.
    if (!level || count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos ||
        count.size() > 9) {
      return;
    }
    table.lineCounts[Index(*level)] = static_cast<int32_t>(std::stol(std::string(count)));
  });
  return table;
}

std::optional<std::string_view> LevelText(std::string_view dictionaryText, const LevelTable& table,
                                          DictionaryLevel level) {
  const int32_t wanted = table.lineCounts[Index(level)];
  if (wanted < 0) return std::nullopt;
  // The end of the wanted-th line, its line end included, found as
  // ForEachLine splits: CR, LF or CR LF.
  size_t end = 0;
  int32_t lines = 0;
  const size_t n = dictionaryText.size();
  while (lines < wanted && end < n) {
    while (end < n && dictionaryText[end] != '\r' && dictionaryText[end] != '\n') ++end;
    if (end < n && dictionaryText[end] == '\r' && end + 1 < n && dictionaryText[end + 1] == '\n') ++end;
    // Example: for "A\r\nB\nC" with wanted 2, the walk stops after the LF of line B at end 5,
    // which gives "A\r\nB\n".
    if (end < n) ++end;
    ++lines;
  }
  // A count of 0 gives an empty text, which loads as an empty dictionary.
  if (lines < wanted) return std::nullopt;
  return dictionaryText.substr(0, end);
}

std::string MissingLevelMessage(DictionaryLevel level) {
  return "Уровень «" + std::string(LevelTitle(level)) +
         "» недоступен: в программе нет его списка слов. Выберите другой уровень.";
}

}  // namespace zoreslov
