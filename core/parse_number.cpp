/*
 * Turns text into an int32 without using the locale. The first comma becomes a decimal point and
 * leading white space is skipped. NumericPrefixLength then finds the longest number the text
 * starts with, std::from_chars reads it as a double, and the result is truncated and clamped. Text
 * that does not start with a number gives 0.
 */
#include "core/parse_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zoreslov {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Space, plus the ASCII controls tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the longest prefix of s that reads as [sign] digits [. digits] [exponent],
// with at least one digit in the mantissa; 0 when there is none.
size_t NumericPrefixLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t exponentStart = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    // An 'e' without exponent digits is left out of the prefix, so "5e" reads as 5.
    if (j > exponentStart) i = j;
  }
  return i;
}

}  // namespace

int32_t ParseNumber(std::string_view text) {
  std::string normalised;
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    normalised.assign(text);
  } else {
    normalised.assign(text.substr(0, comma));
    normalised += '.';
    // Only the first comma is replaced, and at most 25 characters after it are kept; a second
    // comma stays and ends the numeric prefix.
    normalised.append(text.substr(comma + 1, 25));
  }

  std::string_view s = normalised;
  size_t start = 0;
  while (start < s.size() && IsSpace(s[start])) ++start;
  s.remove_prefix(start);
  const size_t length = NumericPrefixLength(s);
  if (length == 0) return 0;

  // from_chars takes no leading '+'.
  std::string_view number = s.substr(0, length);
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow gives ±huge, underflow gives 0: decide by the exponent's sign.
    const bool negative = number.front() == '-';
    const size_t e = number.find_first_of("eE");
    // The prefix holds an 'e' only when exponent digits follow it, so e + 1 lies inside number.
    // "1e400" gives the int32 maximum, "-1e400" the minimum, and "1e-400" gives 0.
    const bool tiny = e != std::string_view::npos && number.substr(e + 1).front() == '-';
    if (tiny) return 0;
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  }
  if (result.ec != std::errc() || std::isnan(value)) return 0;
  // " -12,7kg" becomes "-12.7", is read as -12.7 and is truncated to -12.
  value = std::trunc(value);
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace zoreslov
