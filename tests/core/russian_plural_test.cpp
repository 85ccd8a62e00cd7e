/*
 * Checks that RussianPlural picks its form from the last two digits: 1 takes the first, 2–4 the
 * second, and all else the third, with 11–14 always taking the third.
 */
#include "core/russian_plural.h"

#include <gtest/gtest.h>

#include <string>

namespace zoreslov {
namespace {

TEST(RussianPlural, FormFollowsTheLastTwoDigits) {
  const struct {
    int64_t count;
    std::string form;
  } cases[] = {
      {0, "слов"},   {1, "слово"},  {2, "слова"},   {4, "слова"},   {5, "слов"},     {11, "слов"},
      {12, "слов"},  {14, "слов"},  {20, "слов"},   {21, "слово"},  {22, "слова"},   {25, "слов"},
      {101, "слово"}, {111, "слов"}, {112, "слов"}, {1002, "слова"}, {1000000001, "слово"},
  };
  for (const auto& c : cases) {
    // The count is streamed so a failure names it.
    EXPECT_EQ(RussianPlural(c.count, "слово", "слова", "слов"), c.form) << c.count;
  }
}

}  // namespace
}  // namespace zoreslov
