/*
 * Runs the command-line program built at ZORESLOV_CLI and checks its text output and exit code:
 * that a seed repeats its crossword, that the easy level draws only words from the first lines of
 * the built-in dictionary, that the printed sheet hides every answer yet lists every square two
 * words share under each layout, and that bad arguments end with exit code 2 and no output.
 * Crosswords are saved to files in the test temp directory, read back with `show`, and removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1251.h"
#include "core/dictionary.h"
#include "core/dictionary_level.h"
#include "resources/builtin_resources.h"
#include "tests/support/run_command.h"

namespace {

using Output = zoreslov::testing::CommandOutput;

Output RunCli(const std::string& arguments) {
  return zoreslov::testing::RunCommand(std::string(ZORESLOV_CLI) + " " + arguments, "/dev/null");
}

// Counts the lines whose first character is one of prefixDigits, with the last line counted even
// without a closing newline: "1. А\n\nП\n2. Б" with "0123456789" gives 2.
int CountLines(const std::string& text, const std::string& prefixDigits) {
  int count = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && prefixDigits.find(line[0]) != std::string::npos) ++count;
    // With no further newline, the substr above took the rest of the text, so the loop stops here.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return count;
}

TEST(CliGenerate, SameSeedSameCrossword) {
  const Output first = RunCli("generate --words 12 --seed 77");
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(RunCli("generate --words 12 --seed 77").out, first.out);
  EXPECT_NE(first.out.find("По горизонтали:"), std::string::npos);
  EXPECT_NE(first.out.find("По вертикали:"), std::string::npos);
  // Only the numbered clue lines begin with a digit; the headings begin with letters.
  EXPECT_EQ(CountLines(first.out, "0123456789"), 12);  // one numbered clue line per word
  EXPECT_NE(first.out.find('.'), std::string::npos);
}

// The words of the built-in dictionary's first `lines` lines.
std::set<std::string> WordsOfFirstLines(int lines) {
  std::set<std::string> words;
  const auto text = zoreslov::FindBuiltInResource(zoreslov::kDictionaryResourceName);
  int n = 0;
  zoreslov::ForEachLine(*text, [&](std::string_view line) {
    // Every line advances n, including one without " - ", where find gives npos and the whole line
    // is taken. Words are converted to UTF-8 to match the program's printed output.
    if (n++ < lines) words.insert(zoreslov::Cp1251ToUtf8(line.substr(0, line.find(" - "))));
  });
  return words;
}

TEST(CliGenerate, TheLevelChoosesTheWordsAndTheSheetGivesNoAnswerAway) {
  const auto table = zoreslov::ParseLevelTable(*zoreslov::FindBuiltInResource(zoreslov::kDictionaryLevelsResourceName));
  // The first entry of the level table's line counts is taken as the easy level's number of lines.
  const std::set<std::string> easy = WordsOfFirstLines(table.lineCounts[0]);
  const std::string file = ::testing::TempDir() + "/level-easy.crs";
  // Removed first so that a file left by an earlier run cannot pass for this run's output.
  std::remove(file.c_str());
  ASSERT_EQ(RunCli("generate --words 20 --level easy --seed 3 --out " + file).exitCode, 0);

  const Output answers = RunCli("show " + file + " --answers");
  ASSERT_EQ(answers.exitCode, 0);
  std::vector<std::string> words;
  std::istringstream lines(answers.out);
  // Each answer line ends in ": WORD". A line without ": " would give npos + 2, which wraps to 1,
  // and the size check below would then fail on the extra line.
  for (std::string line; std::getline(lines, line);) words.push_back(line.substr(line.rfind(": ") + 2));
  ASSERT_EQ(words.size(), 20u);
  for (const std::string& word : words) EXPECT_TRUE(easy.contains(word)) << word;

  const Output sheet = RunCli("show " + file + " --sheet");
  ASSERT_EQ(sheet.exitCode, 0);
  // No answer may appear anywhere in the sheet text, not only in the grid.
  for (const std::string& word : words) EXPECT_EQ(sheet.out.find(word), std::string::npos) << word;
  EXPECT_NE(sheet.out.find("1 по "), std::string::npos);
  EXPECT_NE(sheet.out.find("по горизонтали, буква "), std::string::npos);
  EXPECT_NE(sheet.out.find("По вертикали:"), std::string::npos);
  // The grid holds only squares: no letter of any answer.
  const std::string grid = sheet.out.substr(0, sheet.out.find("\n\n"));
  // The text up to the first blank line is the grid; its first line is skipped, and what remains
  // may hold only '#', '.' and newlines.
  EXPECT_EQ(grid.substr(grid.find('\n') + 1).find_first_not_of("#.\n"), std::string::npos);
  std::remove(file.c_str());
}

// The parameter is a layout name; "default" passes no --layout option at all.
class CliGenerateLayout : public ::testing::TestWithParam<std::string> {};

// Every square that two words share, as the sheet's own grid positions and
// lengths place them, must stand among its shared letters: a solver on paper
// has nothing else. Under the earlier layout (parts) two words of one
// direction can share a square too (the last letter of one, the first of the
// next), which these seeds lay out; the newspaper layout never does that.
TEST_P(CliGenerateLayout, TheSheetListsEverySharedSquare) {
  const std::string layout = GetParam();
  int sameDirectionPairs = 0;
  for (const int seed : {28524284, 1, 2, 3, 4, 5}) {
    const std::string file = ::testing::TempDir() + "/sheet-" + layout + std::to_string(seed) + ".crs";
    std::remove(file.c_str());
    ASSERT_EQ(RunCli("generate --words 20 --level hard --seed " + std::to_string(seed) + " --out " + file +
                     (layout == "default" ? "" : " --layout " + layout))
                  .exitCode,
              0);
    const Output sheet = RunCli("show " + file + " --sheet");
    ASSERT_EQ(sheet.exitCode, 0);
    std::remove(file.c_str());

    struct Word {
      bool horizontal = false;
      int row = 0, column = 0, length = 0;
    };
    std::map<int, Word> words;
    std::set<std::string> listed;
    std::istringstream lines(sheet.out);
    for (std::string line; std::getline(lines, line);) {
      int n = 0, row = 0, column = 0, length = 0, i = 0, m = 0, j = 0;
      char first[64] = {}, second[64] = {};
      // A position line "N по направлении: строка R, столбец C" sets the word's direction, row and
      // column. %63[^:] stops at the colon and fits the 64-byte buffer.
      if (std::sscanf(line.c_str(), "%d по %63[^:]: строка %d, столбец %d", &n, first, &row, &column) == 4) {
        words[n].horizontal = std::string(first) == "горизонтали";
        words[n].row = row;
        words[n].column = column;
      } else if (std::sscanf(line.c_str(), "%d по %63[^,], буква %d = %d по %63[^,], буква %d", &n, first, &i, &m,
                             second, &j) == 6) {
        listed.insert(std::to_string(n) + ":" + std::to_string(i) + "=" + std::to_string(m) + ":" + std::to_string(j));
      } else if (std::sscanf(line.c_str(), "%d.", &n) == 1 && line.rfind(" (") != std::string::npos &&
                 std::sscanf(line.c_str() + line.rfind(" (") + 2, "%d", &length) == 1) {
        words[n].length = length;
      }
    }
    // Twenty distinct word numbers must have been read, whichever kind of line introduced them.
    ASSERT_EQ(words.size(), 20u) << seed;

    std::set<std::string> shared;
    for (const auto& [a, wa] : words) {
      for (const auto& [b, wb] : words) {
        if (b <= a) continue;
        for (int i = 0; i < wa.length; ++i) {
          for (int j = 0; j < wb.length; ++j) {
            // Letter i of a horizontal word advances the column, and of a vertical word the row.
            const int ra = wa.row + (wa.horizontal ? 0 : i), ca = wa.column + (wa.horizontal ? i : 0);
            const int rb = wb.row + (wb.horizontal ? 0 : j), cb = wb.column + (wb.horizontal ? j : 0);
            if (ra != rb || ca != cb) continue;
            // Keys use the sheet's order: the horizontal word first when only b is horizontal,
            // otherwise the lower number first. Letter indices become 1-based. Example: a = 3
            // vertical with letter 2, b = 5 horizontal with letter 4, gives "5:4=3:2".
            const bool swap = !wa.horizontal && wb.horizontal;
            shared.insert(swap ? std::to_string(b) + ":" + std::to_string(j + 1) + "=" + std::to_string(a) + ":" +
                                     std::to_string(i + 1)
                               : std::to_string(a) + ":" + std::to_string(i + 1) + "=" + std::to_string(b) + ":" +
                                     std::to_string(j + 1));
            // Counted over all seeds, so that the parts layout needs only one seed that produces a
            // same-direction overlap.
            if (wa.horizontal == wb.horizontal) ++sameDirectionPairs;
          }
        }
      }
    }
    // Without at least one crossing the equality below would hold trivially on two empty sets.
    EXPECT_FALSE(shared.empty()) << seed;
    EXPECT_EQ(listed, shared) << seed;
  }
  if (layout == "parts") {
    EXPECT_GT(sameDirectionPairs, 0) << "no seed gave two words of one direction sharing a square";
  } else {
    EXPECT_EQ(sameDirectionPairs, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CliGenerateLayout, ::testing::Values("parts", "newspaper", "default"));

// The default layout is the newspaper one; the earlier one is still there.
TEST(CliGenerate, TheLayoutOptionChoosesTheLayout) {
  const Output byDefault = RunCli("generate --words 20 --seed 4242");
  ASSERT_EQ(byDefault.exitCode, 0);
  // Output with no --layout must equal the newspaper output byte for byte.
  EXPECT_EQ(RunCli("generate --words 20 --seed 4242 --layout newspaper").out, byDefault.out);
  const Output parts = RunCli("generate --words 20 --seed 4242 --layout parts");
  ASSERT_EQ(parts.exitCode, 0);
  EXPECT_NE(parts.out, byDefault.out);
}

TEST(CliGenerate, BadArgumentsExitWithTwo) {
  for (const char* arguments :
       {"generate", "generate --words", "generate --words 4", "generate --words 21", "generate --words x",
        "generate --words 10 --seed -3", "generate --words 10 --seed", "generate --words 10 --colour red",
        "generate --words 10 --level medium", "generate --words 10 --level easy --dictionary list.txt",
        "generate --words 10 --layout", "generate --words 10 --layout tabloid",
        "generate --words 10 --dictionary list.txt --themed --layout parts"}) {
    const Output output = RunCli(arguments);
    EXPECT_EQ(output.exitCode, 2) << arguments;
    // Refused arguments print nothing to standard output.
    EXPECT_TRUE(output.out.empty()) << arguments;
  }
}

}  // namespace
