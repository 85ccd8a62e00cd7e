// Times GenerateCrossword (indexed search) against the entry-by-entry scan on
// the same seeds and checks that both make the same crosswords.
//   bench_generator [--seeds N] [--level easy|normal|hard | --dictionary FILE.txt]
// Prints, per word count, the median and 90th percentile milliseconds per
// crossword of both searches and the ratio of the medians. Times are processor
// time of this process, so that other programs on a busy machine do not
// inflate them; the wall-clock medians follow the table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/reference_search.h"
#include "core/dictionary_level.h"
#include "core/word_filler.h"
#include "core/word_index.h"
#include "resources/builtin_resources.h"

namespace {

using namespace zoreslov;
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * (values.size() - 1) + 0.5)];
}

double CpuMillis() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct Outcome {
  double ms = 0;
  double wallMs = 0;
  int32_t counter = 0;
  std::vector<Bytes> words;
};

template <typename Generate>
Outcome Time(CrosswordState& state, RandomSource& random, uint32_t seed, Generate generate) {
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  random.Seed(seed);
  const double cpu0 = CpuMillis();
  const auto t0 = Clock::now();
  const GenerationResult result = generate();
  const auto t1 = Clock::now();
  Outcome outcome{CpuMillis() - cpu0, Millis(t1 - t0), state.VariantCounter, {}};
  if (result.status != GenerationStatus::Finished) {
    std::fprintf(stderr, "seed %u: generation did not finish: %s\n", seed, result.message.c_str());
    std::exit(1);
  }
  for (int s = 0; s < state.SlotCount; ++s) outcome.words.push_back(state.Slots[s].Word);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 50;
  std::string dictionaryFile;
  DictionaryLevel level = DictionaryLevel::Hard;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seeds" && i + 1 < argc) {
      seeds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--dictionary" && i + 1 < argc) {
      dictionaryFile = argv[++i];
    } else if (arg == "--level" && i + 1 < argc && ParseLevelKey(argv[i + 1])) {
      level = *ParseLevelKey(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_generator [--seeds N] [--level easy|normal|hard | --dictionary FILE]\n");
      return 2;
    }
  }

  std::string text;
  if (dictionaryFile.empty()) {
    const auto builtIn = FindBuiltInResource(kDictionaryResourceName);
    const auto table = FindBuiltInResource(kDictionaryLevelsResourceName);
    if (!builtIn || !table) return 1;
    const auto levelText = LevelText(*builtIn, ParseLevelTable(*table), level);
    if (!levelText) return 1;
    text.assign(*levelText);
    std::printf("level: %s\n", std::string(LevelKey(level)).c_str());
  } else {
    std::ifstream in(dictionaryFile, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, text);

  const auto t0 = Clock::now();
  const WordIndex index(*dictionary);
  const auto t1 = Clock::now();
  std::printf("dictionary: %d lines; index built in %.2f ms; %d seeds per word count\n\n",
              dictionary->DictionaryCount, Millis(t1 - t0), seeds);

  auto state = std::make_unique<CrosswordState>();
  ClearCrosswordState(*state);
  state->GridSize = kStandardGridSize;
  RandomSource random;
  // The scan's per-entry message handling stays in, as a call that does nothing.
  GenerationHooks hooks;
  hooks.processEvents = [] {};

  std::printf("| words | indexed median ms | indexed p90 ms | scan median ms | scan p90 ms | ratio of medians |\n");
  std::printf("|---|---|---|---|---|---|\n");
  int mismatches = 0;
  std::string wallMedians;
  for (int wordCount : {5, 10, 15, 20}) {
    std::vector<double> fast, scan, fastWall, scanWall;
    for (int s = 0; s < seeds; ++s) {
      const uint32_t seed = 1000u * wordCount + s;
      const Outcome a = Time(*state, random, seed, [&] { return GenerateCrossword(*state, index, random, wordCount, hooks); });
      const Outcome b = Time(*state, random, seed, [&] {
        return ReferenceGenerateCrossword(*state, *dictionary, random, wordCount, hooks);
      });
      if (a.counter != b.counter || a.words != b.words) {
        ++mismatches;
        std::fprintf(stderr, "words %d seed %u: indexed and scan differ (counter %d vs %d)\n", wordCount, seed,
                     a.counter, b.counter);
      }
      fast.push_back(a.ms);
      scan.push_back(b.ms);
      fastWall.push_back(a.wallMs);
      scanWall.push_back(b.wallMs);
    }
    const double fastMedian = Percentile(fast, 0.5), scanMedian = Percentile(scan, 0.5);
    std::printf("| %d | %.3f | %.3f | %.1f | %.1f | %.0f |\n", wordCount, fastMedian, Percentile(fast, 0.9),
                scanMedian, Percentile(scan, 0.9), scanMedian / fastMedian);
    std::fflush(stdout);
    char line[160];
    std::snprintf(line, sizeof line, "%d words: indexed %.3f ms, scan %.1f ms\n", wordCount,
                  Percentile(fastWall, 0.5), Percentile(scanWall, 0.5));
    wallMedians += line;
  }
  std::printf("\nwall-clock medians:\n%s", wallMedians.c_str());
  if (mismatches > 0) {
    std::printf("\n%d seeds gave different crosswords\n", mismatches);
    return 1;
  }
  return 0;
}
