/*
 * Checks that ParseNumber turns text into an int32_t from its longest numeric prefix. A comma
 * counts as the decimal point, and any fraction is dropped toward zero. Values past the int32_t
 * range are clamped to its ends, and text that does not start with a digit (after blanks and a
 * sign) gives 0. A table of cases drives one parameterised assertion each. A separate test
 * switches LC_NUMERIC to a comma-decimal locale to show the dot still works there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>

#include "core/parse_number.h"

namespace zoreslov {
namespace {

// text points at a string literal, so it stays valid for the whole run.
struct ParseCase {
  const char* text;
  int32_t expected;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ConvertsLongestNumericPrefix) {
  // The input is streamed into the failure message so a failing table row can be identified.
  EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected) << "text: '" << GetParam().text << "'";
}

// Traces: "1,5e2" reads as 1.5 × 10² = 150, "-7.9" drops toward zero to -7 (not -8), "2e+" stops
// before the incomplete exponent and gives 2, and ".5" gives 0 because no digit leads.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTest,
                         ::testing::Values(ParseCase{"20", 20}, ParseCase{"-1", -1}, ParseCase{"0", 0},
                                           ParseCase{"7.9", 7}, ParseCase{"-7.9", -7}, ParseCase{"3,5", 3},
                                           ParseCase{"20,9", 20}, ParseCase{" 12abc", 12}, ParseCase{"\t+4", 4},
                                           ParseCase{"abc", 0}, ParseCase{"", 0}, ParseCase{".", 0},
                                           ParseCase{"-", 0}, ParseCase{".5", 0}, ParseCase{"5.", 5},
                                           ParseCase{"1e3", 1000}, ParseCase{"2e", 2}, ParseCase{"2e+", 2},
                                           ParseCase{"1,5e2", 150}, ParseCase{"1,2,3", 1},
                                           // The comma keeps at most 25 characters after it.
                                           ParseCase{"1,0000000000000000000000000e9", 1},
                                           ParseCase{"inf", 0}, ParseCase{"nan", 0}, ParseCase{"0x10", 0},
                                           // Out of range: clamped, never undefined.
                                           ParseCase{"99999999999", INT32_MAX}, ParseCase{"-99999999999", INT32_MIN},
                                           ParseCase{"1e400", INT32_MAX}, ParseCase{"-1e400", INT32_MIN},
                                           ParseCase{"1e-400", 0}, ParseCase{"2147483647", INT32_MAX},
                                           ParseCase{"-2147483648", INT32_MIN}));

TEST(ParseNumberLocale, IgnoresTheUsersDecimalSeparator) {
  // A nullptr argument only queries the locale, but a later setlocale call may overwrite the
  // returned buffer, so the name is copied into a std::string first.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  // If neither locale is installed, both calls fail and the locale is left unchanged, so the
  // checks then run in the current locale only.
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(ParseNumber("7.9"), 7);
  EXPECT_EQ(ParseNumber("12.5e1"), 125);
  // Restoring the saved locale keeps later tests in the same process unaffected.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace zoreslov
