// The form of a Russian noun that goes with a count.
#pragma once

#include <cstdint>

namespace zoreslov {

// `one` for 1, 21, 101 …, `few` for 2–4, 22–24 …, `many` for 0, 5–20, 25 …
// (11–14 always take `many`). The forms are returned as given (UTF-8).
inline const char* RussianPlural(int64_t count, const char* one, const char* few, const char* many) {
  const int64_t lastTwo = count % 100;
  const int64_t last = count % 10;
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

}  // namespace zoreslov
