// How many words a person's list needs for the ordinary fill: lists of N
// distinct words of 3 to 9 letters (the lengths of a layout's slots) drawn at
// random from the built-in dictionary, as a person's list of ordinary words
// would be, each filled with several seeds under a time limit.
//   bench_fill_enough [--limit SECONDS] [--words N] [--seeds K] [--layout parts] [SIZE ...]
// Prints per size how many runs finished, the median and slowest wall-clock
// seconds and the median VariantCounter of those that did (the counter counts the
// search's steps, so it does not depend on the machine's load).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/run_control.h"
#include "core/word_index.h"
#include "resources/builtin_resources.h"

namespace {

using namespace zoreslov;
using Clock = std::chrono::steady_clock;

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// n distinct words of slot lengths with their clues, in a random order.
std::unique_ptr<Dictionary> DrawList(const Dictionary& from, int n, uint32_t seed) {
  std::vector<const DictionaryEntry*> usable;
  std::set<Bytes> seen;
  for (const DictionaryEntry& e : from.entries) {
    if (e.length >= kMinSlotLength && e.length <= kMaxSlotLength && !e.clue.empty() && seen.insert(e.word).second) {
      usable.push_back(&e);
    }
  }
  std::mt19937 engine(seed);
  std::shuffle(usable.begin(), usable.end(), engine);
  auto list = std::make_unique<Dictionary>();
  for (int i = 0; i < n && i < static_cast<int>(usable.size()); ++i) list->entries.push_back(*usable[i]);
  list->DictionaryCount = static_cast<int32_t>(list->entries.size());
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  double limitSeconds = 20;
  int words = kMaxWordCount;
  int seeds = 5;
  LayoutRule layout = LayoutRule::Newspaper;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--limit" && i + 1 < argc) {
      limitSeconds = std::atof(argv[++i]);
    } else if (arg == "--words" && i + 1 < argc) {
      words = std::clamp(std::atoi(argv[++i]), kMinWordCount, kMaxWordCount);
    } else if (arg == "--seeds" && i + 1 < argc) {
      seeds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--layout" && i + 1 < argc) {
      layout = std::string(argv[++i]) == "parts" ? LayoutRule::Original : LayoutRule::Newspaper;
    } else if (!arg.empty() && arg[0] != '-' && std::atoi(arg.c_str()) > 0) {
      sizes.push_back(std::atoi(arg.c_str()));
    } else {
      std::fprintf(stderr,
                   "usage: bench_fill_enough [--limit SECONDS] [--words N] [--seeds K] [--layout parts] [SIZE ...]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {300, 500, 1000, 1500, 2000};

  const auto text = FindBuiltInResource(kDictionaryResourceName);
  if (!text) return 1;
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *text);
  auto state = std::make_unique<CrosswordState>();
  RandomSource random;

  std::printf("%d words per crossword, %d seeds per list, %.0f s limit, %s layout\n", words, seeds, limitSeconds,
              layout == LayoutRule::Original ? "parts" : "newspaper");
  std::printf("| list words | finished | median s | slowest s | median variants |\n|---|---|---|---|---|\n");
  for (const int size : sizes) {
    const auto list = DrawList(*dictionary, size, 20261217u + static_cast<uint32_t>(size));
    const WordIndex index(*list);
    std::vector<double> times;
    std::vector<int32_t> variants;
    for (int s = 1; s <= seeds; ++s) {
      ClearCrosswordState(*state);
      const auto start = Clock::now();
      const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
      GenerationHooks hooks;
      hooks.processEvents = [&, calls = 0u]() mutable {
        if (++calls % 4096 == 0 && Clock::now() > deadline) RequestInterrupt(*state);
      };
      const GenerationResult result =
          RunGeneration(*state, index, random, static_cast<uint32_t>(s), [&] { return words; }, hooks, layout);
      if (result.status == GenerationStatus::Finished) {
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        variants.push_back(state->VariantCounter);
      }
    }
    if (times.empty()) {
      std::printf("| %d | 0/%d | - | - | - |\n", size, seeds);
    } else {
      std::printf("| %d | %zu/%d | %.2f | %.2f | %d |\n", size, times.size(), seeds, Median(times),
                  *std::max_element(times.begin(), times.end()), Median(variants));
    }
    std::fflush(stdout);
  }
  return 0;
}
