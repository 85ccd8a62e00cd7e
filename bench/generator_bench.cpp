// Times GenerateCrossword on both layout rules side by side, and checks the
// indexed search against the entry-by-entry scan on the original rules.
//   bench_generator [--seeds N] [--first-seed S] [--words N] [--no-scan]
//                   [--level easy|normal|hard | --dictionary FILE.txt]
// Prints, per word count: the median and 90th percentile milliseconds per
// crossword of the indexed search and the scan, both on the original layout
// rules, and the ratio of the medians (the scan must make the same
// crosswords); then the original and the newspaper layout side by side
// (median, 95th percentile and their ratios) with what a reader sees of their
// crosswords: the share with a square shared by two words of one line, the
// share with words touching, and the share of words crossing only once. Times
// are processor time of this process, so that other programs on a busy machine
// do not inflate them; the wall-clock medians follow the tables. Seeds are
// 1000 × word count + k, or S + k with --first-seed (the seeds of
// `zoreslov-cli generate --seed S --count N`).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/layout_census.h"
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
  LayoutCensus census;
};

// What a reader sees of the crosswords of one layout rule.
struct Tally {
  std::vector<double> ms, wallMs;
  int crosswords = 0, withSharedInLine = 0, withTouching = 0, words = 0, crossedOnce = 0, longCrossedOnce = 0;

  void add(const Outcome& o) {
    ms.push_back(o.ms);
    wallMs.push_back(o.wallMs);
    ++crosswords;
    withSharedInLine += o.census.sharedInLine > 0;
    withTouching += o.census.touching > 0;
    words += o.census.words;
    crossedOnce += o.census.crossedOnce;
    longCrossedOnce += o.census.longCrossedOnce;
  }
};

double Share(int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

template <typename Generate>
Outcome Time(CrosswordState& state, RandomSource& random, uint32_t seed, Generate generate) {
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  random.Seed(seed);
  const double cpu0 = CpuMillis();
  const auto t0 = Clock::now();
  const GenerationResult result = generate();
  const auto t1 = Clock::now();
  Outcome outcome{CpuMillis() - cpu0, Millis(t1 - t0), state.VariantCounter, {}, {}};
  if (result.status != GenerationStatus::Finished) {
    std::fprintf(stderr, "seed %u: generation did not finish: %s\n", seed, result.message.c_str());
    std::exit(1);
  }
  for (int s = 0; s < state.SlotCount; ++s) outcome.words.push_back(state.Slots[s].Word);
  outcome.census = TakeLayoutCensus(state);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 50;
  int onlyWords = 0;
  bool scan = true;
  std::optional<uint32_t> firstSeed;
  std::string dictionaryFile;
  DictionaryLevel level = DictionaryLevel::Hard;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seeds" && i + 1 < argc) {
      seeds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--first-seed" && i + 1 < argc) {
      firstSeed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--words" && i + 1 < argc) {
      onlyWords = std::clamp(std::atoi(argv[++i]), kMinWordCount, kMaxWordCount);
    } else if (arg == "--no-scan") {
      scan = false;
    } else if (arg == "--dictionary" && i + 1 < argc) {
      dictionaryFile = argv[++i];
    } else if (arg == "--level" && i + 1 < argc && ParseLevelKey(argv[i + 1])) {
      level = *ParseLevelKey(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: bench_generator [--seeds N] [--first-seed S] [--words N] [--no-scan]\n"
                   "                       [--level easy|normal|hard | --dictionary FILE]\n");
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

  std::vector<int> wordCounts{5, 10, 15, 20};
  if (onlyWords > 0) wordCounts = {onlyWords};
  auto seedOf = [&](int wordCount, int k) {
    return firstSeed ? *firstSeed + static_cast<uint32_t>(k) : 1000u * wordCount + static_cast<uint32_t>(k);
  };
  auto generate = [&](int wordCount, uint32_t seed, LayoutRule rule) {
    return Time(*state, random, seed, [&] { return GenerateCrossword(*state, index, random, wordCount, hooks, rule); });
  };

  int mismatches = 0;
  std::string wallMedians;
  if (scan) {
    std::printf("Original layout rules: the indexed search against the entry-by-entry scan\n\n");
    std::printf("| words | indexed median ms | indexed p90 ms | scan median ms | scan p90 ms | ratio of medians |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int wordCount : wordCounts) {
      std::vector<double> fast, slow, fastWall, slowWall;
      for (int k = 0; k < seeds; ++k) {
        const uint32_t seed = seedOf(wordCount, k);
        const Outcome a = generate(wordCount, seed, LayoutRule::Original);
        const Outcome b = Time(*state, random, seed, [&] {
          return ReferenceGenerateCrossword(*state, *dictionary, random, wordCount, hooks, LayoutRule::Original);
        });
        if (a.counter != b.counter || a.words != b.words) {
          ++mismatches;
          std::fprintf(stderr, "words %d seed %u: indexed and scan differ (counter %d vs %d)\n", wordCount, seed,
                       a.counter, b.counter);
        }
        fast.push_back(a.ms);
        slow.push_back(b.ms);
        fastWall.push_back(a.wallMs);
        slowWall.push_back(b.wallMs);
      }
      const double fastMedian = Percentile(fast, 0.5), slowMedian = Percentile(slow, 0.5);
      std::printf("| %d | %.3f | %.3f | %.1f | %.1f | %.0f |\n", wordCount, fastMedian, Percentile(fast, 0.9),
                  slowMedian, Percentile(slow, 0.9), slowMedian / fastMedian);
      std::fflush(stdout);
      char line[160];
      std::snprintf(line, sizeof line, "%d words: indexed %.3f ms, scan %.1f ms\n", wordCount,
                    Percentile(fastWall, 0.5), Percentile(slowWall, 0.5));
      wallMedians += line;
    }
    std::printf("\n");
  }

  // Both rules on each seed in turn, so that a change of the machine's load
  // falls on both alike.
  std::printf("The original layout (parts) and the newspaper layout, same seeds\n\n");
  std::printf("| words | parts median ms | parts p95 ms | newspaper median ms | newspaper p95 ms | median ratio | "
              "p95 ratio |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  std::string census;
  for (int wordCount : wordCounts) {
    Tally parts, newspaper;
    for (int k = 0; k < seeds; ++k) {
      const uint32_t seed = seedOf(wordCount, k);
      parts.add(generate(wordCount, seed, LayoutRule::Original));
      newspaper.add(generate(wordCount, seed, LayoutRule::Newspaper));
    }
    const double pm = Percentile(parts.ms, 0.5), p95 = Percentile(parts.ms, 0.95);
    const double nm = Percentile(newspaper.ms, 0.5), n95 = Percentile(newspaper.ms, 0.95);
    std::printf("| %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", wordCount, pm, p95, nm, n95, nm / pm, n95 / p95);
    std::fflush(stdout);
    for (const auto& [name, t] : {std::pair<const char*, const Tally&>{"parts", parts}, {"newspaper", newspaper}}) {
      char line[320];
      std::snprintf(line, sizeof line, "| %d | %s | %.1f %% | %.1f %% | %.1f %% | %d |\n", wordCount, name,
                    Share(t.withSharedInLine, t.crosswords), Share(t.withTouching, t.crosswords),
                    Share(t.crossedOnce, t.words), t.longCrossedOnce);
      census += line;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%d words: parts %.2f ms, newspaper %.2f ms\n", wordCount,
                  Percentile(parts.wallMs, 0.5), Percentile(newspaper.wallMs, 0.5));
    wallMedians += line;
  }
  std::printf("\n| words | layout | crosswords with a square shared in one line | crosswords with words touching | "
              "words crossed once | words of 6+ letters crossed once |\n|---|---|---|---|---|---|\n%s",
              census.c_str());
  std::printf("\nwall-clock medians:\n%s", wallMedians.c_str());
  if (mismatches > 0) {
    std::printf("\n%d seeds gave different crosswords\n", mismatches);
    return 1;
  }
  return 0;
}
