// The committed dictionary text must keep the format the loader and the
// generator rely on: "WORD - clue" lines ending in a lone CR, Windows-1251,
// upper-case Cyrillic words of 2–16 letters, clues of 1–250 bytes, no line
// twice; its level file gives each level a beginning of the text, the easier
// level a shorter one.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/dictionary.h"
#include "core/dictionary_level.h"
#include "resources/builtin_resources.h"

namespace zoreslov {
namespace {

bool IsUpperCyrillic(unsigned char b) { return b >= 0xC0 || b == 0xA8; }

// Checks the whole text first, then each line, then that the loader accepts exactly the lines this
// test accepted.
TEST(BuiltInDictionary, EveryLineKeepsTheFormat) {
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  ASSERT_TRUE(text.has_value());
  ASSERT_FALSE(text->empty());
  // Checked once on the whole text, so LF or CRLF endings give one clear failure instead of one
  // per line.
  EXPECT_EQ(text->find('\n'), std::string_view::npos) << "lines end in a lone CR";
  EXPECT_EQ(text->back(), '\r');
  // A byte-order mark would put three extra bytes in front of the first word.
  EXPECT_NE(text->substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";

  // The views point into the resource text, which lives until the end of the test, so no line is
  // copied.
  std::set<std::string_view> seen;
  int lineNumber = 0;
  // An ASSERT inside the lambda returns only from the lambda, so a bad line stops the checks for
  // that line while ForEachLine goes on to the next one.
  ForEachLine(*text, [&](std::string_view line) {
    ++lineNumber;
    // The first " - " splits the line, so a clue may itself contain " - "; for a three-letter word
    // sep is 3 and the clue starts at byte 6.
    const size_t sep = line.find(" - ");
    ASSERT_NE(sep, std::string_view::npos) << "line " << lineNumber;
    const std::string word(line.substr(0, sep));
    const std::string clue(line.substr(sep + 3));
    ASSERT_GE(word.size(), 2u) << "line " << lineNumber;
    ASSERT_LE(word.size(), 16u) << "line " << lineNumber;
    for (char c : word) ASSERT_TRUE(IsUpperCyrillic(static_cast<unsigned char>(c))) << "line " << lineNumber;
    ASSERT_GE(clue.size(), 1u) << "line " << lineNumber;
    ASSERT_LE(clue.size(), 250u) << "line " << lineNumber;
    // Bytes are compared as unsigned, so high Cyrillic bytes pass while tabs, stray line breaks
    // and other control bytes fail.
    for (char c : clue) ASSERT_GE(static_cast<unsigned char>(c), 32) << "line " << lineNumber;
    ASSERT_NE(static_cast<unsigned char>(clue.front()), 32) << "line " << lineNumber;
    ASSERT_NE(static_cast<unsigned char>(clue.back()), 32) << "line " << lineNumber;
    // The whole line is compared, so the same word with two different clues is allowed.
    ASSERT_TRUE(seen.insert(line).second) << "line " << lineNumber << " is repeated";
  });

  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *text);
  // Together with no dropped lines, this shows the loader kept every line the checks above passed.
  EXPECT_EQ(dictionary->DictionaryCount, lineNumber);
  EXPECT_EQ(dictionary->droppedLines, 0);
  for (int i = 0; i < dictionary->DictionaryCount; ++i) {
    ASSERT_EQ(dictionary->entries[i].length, static_cast<int32_t>(dictionary->entries[i].word.size()));
  }
}

TEST(BuiltInDictionary, EveryLevelIsABeginningOfTheText) {
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  const auto levels = FindBuiltInResource(kDictionaryLevelsResourceName);
  ASSERT_TRUE(text.has_value());
  ASSERT_TRUE(levels.has_value());
  const LevelTable table = ParseLevelTable(*levels);
  int32_t lines = 0;
  ForEachLine(*text, [&](std::string_view) { ++lines; });
  // Index 2 is the hardest level, and the two checks after this one require strictly growing
  // counts from index 0 to 2.
  EXPECT_EQ(table.lineCounts[2], lines) << "«Трудный» takes the whole text";
  EXPECT_GT(table.lineCounts[0], 0);
  EXPECT_LT(table.lineCounts[0], table.lineCounts[1]);
  EXPECT_LT(table.lineCounts[1], table.lineCounts[2]);
  for (DictionaryLevel level : kAllLevels) EXPECT_TRUE(LevelText(*text, table, level).has_value());
}

}  // namespace
}  // namespace zoreslov
