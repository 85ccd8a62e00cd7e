// Times LoadDictionary on the built-in text: median of repeated loads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/dictionary.h"
#include "resources/builtin_resources.h"

int main() {
  using namespace zoreslov;
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  if (!text) return 1;
  // Keeps the last loaded dictionary, so the line count printed at the end comes from a complete
  // load.
  auto dictionary = std::make_unique<Dictionary>();
  std::vector<double> ms;
  for (int run = 0; run < 21; ++run) {
    // Each run loads into a fresh Dictionary, so no load starts on entries left by the previous
    // one; the old one is freed by the move below, outside the timed span.
    auto fresh = std::make_unique<Dictionary>();
    const auto t0 = std::chrono::steady_clock::now();
    LoadDictionary(*fresh, *text);
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    dictionary = std::move(fresh);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("LoadDictionary: %zu bytes, %d lines, median %.2f ms, min %.2f ms, max %.2f ms (21 loads)\n",
              text->size(), dictionary->DictionaryCount, ms[ms.size() / 2], ms.front(), ms.back());
  return 0;
}
