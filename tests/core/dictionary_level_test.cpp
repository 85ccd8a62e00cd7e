// A level is the beginning of the dictionary text, as many lines as the level
// file gives it; a level the file does not give, or one longer than the text,
// is missing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/dictionary_level.h"

namespace zoreslov {
namespace {

TEST(DictionaryLevel, TakesItsLinesFromTheStartOfTheText) {
  const LevelTable table = ParseLevelTable("easy 1\r\nnormal 2\nhard 3\r");
  struct Case {
    std::string_view text;
    DictionaryLevel level;
    std::string_view expected;
  };
  for (const Case& c : {
           Case{"КОТ - Зверь\rДОМ - Жильё\rЛЕС - Бор\r", DictionaryLevel::Easy, "КОТ - Зверь\r"},
           Case{"КОТ - Зверь\rДОМ - Жильё\rЛЕС - Бор\r", DictionaryLevel::Normal, "КОТ - Зверь\rДОМ - Жильё\r"},
           Case{"КОТ - Зверь\rДОМ - Жильё\rЛЕС - Бор\r", DictionaryLevel::Hard, "КОТ - Зверь\rДОМ - Жильё\rЛЕС - Бор\r"},
           // CR LF counts as one line end; a last line without its end still counts.
           Case{"КОТ - Зверь\r\nДОМ - Жильё\r\nЛЕС - Бор", DictionaryLevel::Normal, "КОТ - Зверь\r\nДОМ - Жильё\r\n"},
           Case{"КОТ - Зверь\nДОМ - Жильё\nЛЕС - Бор", DictionaryLevel::Hard, "КОТ - Зверь\nДОМ - Жильё\nЛЕС - Бор"},
       }) {
    const auto text = LevelText(c.text, table, c.level);
    ASSERT_TRUE(text.has_value()) << LevelKey(c.level);
    EXPECT_EQ(*text, c.expected) << LevelKey(c.level);
  }
}

TEST(DictionaryLevel, MissingLevelsAreRefused) {
  const std::string_view text = "КОТ - Зверь\rДОМ - Жильё\r";
  const LevelTable partial = ParseLevelTable("easy 1\nhard x\nmedium 2\n");
  EXPECT_TRUE(LevelText(text, partial, DictionaryLevel::Easy).has_value());
  EXPECT_FALSE(LevelText(text, partial, DictionaryLevel::Normal).has_value());  // not named
  EXPECT_FALSE(LevelText(text, partial, DictionaryLevel::Hard).has_value());    // no number
  EXPECT_FALSE(LevelText(text, ParseLevelTable(""), DictionaryLevel::Normal).has_value());
  // More lines than the text holds: the level file is not of this text.
  EXPECT_FALSE(LevelText(text, ParseLevelTable("normal 3"), DictionaryLevel::Normal).has_value());
  EXPECT_NE(MissingLevelMessage(DictionaryLevel::Hard).find("«Трудный»"), std::string::npos);
}

TEST(DictionaryLevel, KeysAndTitles) {
  for (DictionaryLevel level : kAllLevels) EXPECT_EQ(ParseLevelKey(LevelKey(level)), level);
  EXPECT_FALSE(ParseLevelKey("Easy").has_value());
  EXPECT_EQ(LevelTitle(DictionaryLevel::Easy), "Лёгкий");
  EXPECT_EQ(kDefaultLevel, DictionaryLevel::Normal);
}

}  // namespace
}  // namespace zoreslov
