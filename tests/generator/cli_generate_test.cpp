#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_command.h"

namespace {

using Output = zoreslov::testing::CommandOutput;

Output RunCli(const std::string& arguments) {
  return zoreslov::testing::RunCommand(std::string(ZORESLOV_CLI) + " " + arguments, "/dev/null");
}

int CountLines(const std::string& text, const std::string& prefixDigits) {
  int count = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && prefixDigits.find(line[0]) != std::string::npos) ++count;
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
  EXPECT_EQ(CountLines(first.out, "0123456789"), 12);  // one numbered clue line per word
  EXPECT_NE(first.out.find('.'), std::string::npos);
}

TEST(CliGenerate, BadArgumentsExitWithTwo) {
  for (const char* arguments :
       {"generate", "generate --words", "generate --words 4", "generate --words 21", "generate --words x",
        "generate --words 10 --seed -3", "generate --words 10 --seed", "generate --words 10 --colour red"}) {
    const Output output = RunCli(arguments);
    EXPECT_EQ(output.exitCode, 2) << arguments;
    EXPECT_TRUE(output.out.empty()) << arguments;
  }
}

}  // namespace
