// Difficulty levels of the built-in dictionary. The text lists the lines of
// «Лёгкий» first, then those «Обычный» adds, then those «Трудный» adds, so
// that each level is the beginning of the one text; the level file says how
// many lines each level takes ("easy 5021", one level a line). The loader,
// the table and the word search stay as they are: a level's dictionary is
// the text cut after its last line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zoreslov {

enum class DictionaryLevel { Easy, Normal, Hard };

inline constexpr DictionaryLevel kDefaultLevel = DictionaryLevel::Normal;
inline constexpr std::array<DictionaryLevel, 3> kAllLevels = {DictionaryLevel::Easy, DictionaryLevel::Normal,
                                                              DictionaryLevel::Hard};

// "easy", "normal", "hard": the level file's and the command line's names.
std::string_view LevelKey(DictionaryLevel level);
std::optional<DictionaryLevel> ParseLevelKey(std::string_view key);
// «Лёгкий», «Обычный», «Трудный» (UTF-8): the names a person reads.
std::string_view LevelTitle(DictionaryLevel level);

struct LevelTable {
  // Lines of the text each level takes; −1 where the file names no count.
  std::array<int32_t, 3> lineCounts{-1, -1, -1};
};

// Reads "name count" lines (CR, LF or CR LF); unknown names and unreadable
// counts are ignored.
LevelTable ParseLevelTable(std::string_view text);

// The beginning of the dictionary text that the level takes, or nullopt when
// the table has no count for it or the text has fewer lines than the count.
std::optional<std::string_view> LevelText(std::string_view dictionaryText, const LevelTable& table,
                                          DictionaryLevel level);

// Why a level cannot be used (Russian, UTF-8).
std::string MissingLevelMessage(DictionaryLevel level);

}  // namespace zoreslov
