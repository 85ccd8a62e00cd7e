// zoreslov-cli generate with a person's word list: --dictionary feeds the
// fill, --themed the themed placement; refused lines go to stderr, and a list
// with nothing usable, or too small for the fill, ends with exit code 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/support/month_list.h"
#include "tests/support/run_command.h"

namespace {

namespace fs = std::filesystem;

using Output = zoreslov::testing::CommandOutput;

// Each test gets its own directory under the system temp directory, named with the process id so
// that concurrent test processes do not share it. TearDown removes it with everything in it.
class CliWordList : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zoreslov-cli-list-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Binary mode writes the bytes unchanged, with no newline translation. The temporary stream
  // closes at the end of the statement, so the file is complete before its path is returned.
  std::string file(const std::string& name, const std::string& content) const {
    const fs::path path = m_dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  Output run(const std::string& arguments) const {
    // Standard error of each run goes to stderr.txt in the test directory; the tests read it as
    // Output::err.
    return zoreslov::testing::RunCommand(std::string(ZORESLOV_CLI) + " " + arguments, (m_dir / "stderr.txt").string());
  }

  fs::path m_dir;
};

// Counts the lines that begin with an ASCII digit, which are the printout's numbered clue lines.
int NumberedLines(const std::string& text) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += !line.empty() && line[0] >= '0' && line[0] <= '9';
  return count;
}

TEST_F(CliWordList, ThemedListIsPlacedSavedAndItsRefusalsAndLeftOutWordsReported) {
  const std::string list = file("months.txt", zoreslov::testing::kMonthList);
  const std::string crs = (m_dir / "months.crs").string();
  const Output made = run("generate --words 13 --seed 5 --themed --dictionary " + list + " --out " + crs);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // Thirteen words taken and one line refused, whose reason is listed in the next check.
  EXPECT_NE(made.err.find("Взято слов: 13. Не взято строк: 1:"), std::string::npos) << made.err;
  EXPECT_NE(made.err.find("строка 3: «НОВЫЙ ГОД» — в слове пробел"), std::string::npos) << made.err;
  EXPECT_NE(made.err.find("Не поместились в кроссворд (1): ЭХ"), std::string::npos) << made.err;
  // Of the 13 words taken, one (ЭХ) did not fit, which leaves 12 clue lines.
  EXPECT_EQ(NumberedLines(made.out), 12);
  EXPECT_NE(made.out.find("Четвёртый месяц года"), std::string::npos);
  // The saved file shows the same crossword.
  const Output shown = run("show " + crs);
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.out, made.out);
  // The same run without --out prints the same crossword, so saving does not change what is made.
  EXPECT_EQ(run("generate --words 13 --seed 5 --themed --dictionary " + list).out, made.out);
  // A longer search: the same words, each crossing another.
  const Output longer = run("generate --words 13 --seed 5 --themed --effort 3 --dictionary " + list);
  ASSERT_EQ(longer.exitCode, 0) << longer.err;
  EXPECT_EQ(NumberedLines(longer.out), 12);
}

// A list's first line "# Заголовок: …" or --title names the crossword: it heads
// the printout, stays in the file's line after the fixed ones, and comes back
// with it; without either the file has only the fixed lines.
TEST_F(CliWordList, TheOwnTitleGoesIntoTheFileAndBackOut) {
  // Five words built from К, О, Р and Т, so any two of them share a letter.
  const std::string words = "КОТ - Зверь\nТОК - Ток\nКОРТ - Площадка\nРОТ - Часть лица\nТОРТ - Сладость\n";
  const std::string titled = file("titled.txt", "# Заголовок: Кот и торт\n" + words);
  const std::string plain = file("plain.txt", words);
  const auto lineCount = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Counts the newlines in the saved file.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  };
  struct Case {
    std::string list, extra, title;  // title in UTF-8, empty for none
  };
  // Four cases: the list's own title, --title over the list's title, --title with an untitled
  // list, and no title at all.
  for (const Case& c : {Case{titled, "", "Кот и торт"}, Case{titled, " --title 'Свой заголовок'", "Свой заголовок"},
                        Case{plain, " --title 'Свой заголовок'", "Свой заголовок"}, Case{plain, "", ""}}) {
    SCOPED_TRACE(c.list + c.extra);
    const std::string crs = (m_dir / "t.crs").string();
    const Output made = run("generate --words 5 --seed 1 --themed --force --dictionary " + c.list + c.extra +
                            " --out " + crs);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const int lines = lineCount(crs);
    if (c.title.empty()) {
      // An untitled save has one line fewer than a titled one.
      EXPECT_EQ(lines, 8604);
      EXPECT_EQ(made.out.find("Кот и торт"), std::string::npos);
    } else {
      EXPECT_EQ(lines, 8605);
      // Windows-1251 in the file: compare through the printout's UTF-8.
      EXPECT_EQ(made.out.rfind(c.title + "\n\n", 0), 0u) << made.out;
      const Output shown = run("show " + crs);
      EXPECT_EQ(shown.out, made.out);
    }
  }
}

TEST_F(CliWordList, AListTooShortForTheCountSaysSoAndUsesAllItsWords) {
  const std::string list = file("short.txt", "КОТ - Зверь\nТОК - Ток\nКОРТ - Площадка\nРОТ - Часть лица\nТОРТ - Сладость\n");
  const Output made = run("generate --words 20 --seed 1 --themed --dictionary " + list);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // The message names both the list's size and the requested count.
  EXPECT_NE(made.err.find("В списке только 5 слов, а задано 20"), std::string::npos) << made.err;
  // With too few words the placement still runs and prints what it could place.
  EXPECT_GE(NumberedLines(made.out), 2);
}

TEST_F(CliWordList, ALargeListRunsThroughTheFill) {
  // Every word of 3 to 9 letters А and О: any crossing can be filled.
  std::string text;
  // One word per bit pattern: bit i set puts О at position i, otherwise А, so length 3 with bits 5
  // gives "ОАО". There are 8 + 16 + … + 512 = 1016 words in all, which the count check below
  // expects.
  for (int length = 3; length <= 9; ++length) {
    for (int bits = 0; bits < (1 << length); ++bits) {
      for (int i = 0; i < length; ++i) text += (bits >> i) & 1 ? "О" : "А";
      text += " - x\n";
    }
  }
  // Without --themed the list feeds the ordinary fill.
  const Output made = run("generate --words 10 --seed 3 --dictionary " + file("ao.txt", text));
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(made.err.find("Взято слов: 1016."), std::string::npos) << made.err;
  EXPECT_EQ(NumberedLines(made.out), 10);
}

TEST_F(CliWordList, NothingUsableOrBadOptionsExitWithTwo) {
  // Both lines are refused, one for a Latin letter and one for having no clue, leaving nothing
  // usable.
  const std::string bad = file("bad.txt", "CAT - latin\nПРИВЕТ\n");
  Output output = run("generate --words 5 --dictionary " + bad);
  EXPECT_EQ(output.exitCode, 2);
  EXPECT_NE(output.err.find("строка 1: «CAT» — в слове латинская буква «C»"), std::string::npos) << output.err;
  EXPECT_NE(output.err.find("строка 2: «ПРИВЕТ» — нет подсказки"), std::string::npos) << output.err;
  EXPECT_NE(output.err.find("нет ни одного годного слова"), std::string::npos) << output.err;
  EXPECT_TRUE(output.out.empty());

  // The content is only blank lines, so it is refused for its size alone.
  const std::string big = file("big.txt", std::string(3 * 1024 * 1024, '\n'));
  output = run("generate --words 5 --themed --dictionary " + big);
  EXPECT_EQ(output.exitCode, 2);
  EXPECT_NE(output.err.find("слишком велик"), std::string::npos) << output.err;

  const std::string apart = file("apart.txt", "АБВ - 1\nГДЕ - 2\nЖЗИ - 3\nКЛМ - 4\nНОП - 5\n");
  // These words share no letter, so no two can cross. This ends with exit code 1, not the argument
  // error code 2.
  output = run("generate --words 5 --themed --dictionary " + apart);
  EXPECT_EQ(output.exitCode, 1);
  EXPECT_NE(output.err.find("не пересекаются"), std::string::npos) << output.err;

  // The fill from a list far too small would search without end: refused at once.
  const std::string months = file("months.txt", zoreslov::testing::kMonthList);
  output = run("generate --words 5 --dictionary " + months);
  EXPECT_EQ(output.exitCode, 2);
  // The ordinary fill needs at least 1000 words of 3 to 9 letters, and the month list has only 12
  // of them.
  EXPECT_NE(output.err.find("обычный кроссворд не составить: слов от 3 до 9 букв в нём 12, а нужно не меньше 1000"),
            std::string::npos)
      << output.err;
  EXPECT_TRUE(output.out.empty());

  // Each case exits with 2: a missing file, --themed without a list, 21 words for the fill, 61 for
  // themed placement, --dictionary with no path, --effort without --themed, and efforts of 0 and
  // 101.
  for (const std::string& arguments : std::initializer_list<std::string>{
           "generate --words 5 --dictionary " + (m_dir / "missing.txt").string(), std::string("generate --words 10 --themed"),
        "generate --words 21 --dictionary " + months, "generate --words 61 --themed --dictionary " + months,
        std::string("generate --words 5 --dictionary"), "generate --words 5 --effort 2 --dictionary " + months,
        "generate --words 5 --themed --effort 0 --dictionary " + months,
        "generate --words 5 --themed --effort 101 --dictionary " + months}) {
    EXPECT_EQ(run(arguments).exitCode, 2) << arguments;
  }
}

}  // namespace
