// Themed placement on 50 real-looking lists of 20 and of 60 words, made from
// the built-in dictionary: words of one topic (the clue names it: metals,
// birds, countries, cities, trees, diseases …, months topped up with units of
// measure) and random picks. Each list is placed with a fixed seed; the
// benchmark reports per list the median processor time and search steps (the
// steps do not depend on the machine or its load), the share of lists with
// every word placed (and of those, placed on 20 × 20), the grid side the run
// grew to, the crossings, the letters' box and the number of touching pairs (which must be 0). It also writes the lists and the
// per-list figures as JSON, for bench/peer/compare.js.
//
//   bench_themed OUT_DIR [EFFORT]
//
// EFFORT (the program's is 1) places only the 20-word lists, with that
// multiple of the default budget: what more or less search gives.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/cp1251.h"
#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/random_source.h"
#include "core/themed_placement.h"
#include "resources/builtin_resources.h"

namespace {

using namespace zoreslov;

// Of the kLists lists, up to kTopicLists are topic lists and the rest random picks; words run from
// kShortest to kLongest letters.
constexpr int kLists = 50;
constexpr int kTopicLists = 30;
constexpr int kShortest = 3;
constexpr int kLongest = 12;

// Clue beginnings that name a topic (UTF-8).
const char* const kTopics[] = {
    "Металл", "Птица", "Страна", "Город", "Регион", "Дерево", "Болезнь", "Минерал", "Химический элемент",
    "Музыкальный инструмент", "Ткань", "Млекопитающее", "Рыба", "Оружие", "Напиток", "Мужское имя", "Женское имя",
    "Единица измерения", "Кустарник", "Растение",
};

// A word and its clue as the dictionary holds them, both in Windows-1251; they are turned into
// UTF-8 only when written as JSON.
struct WordAndClue {
  std::string word;  // Windows-1251
  std::string clue;
};

// Dictionary words of 3 to 12 letters whose clue starts with the given text after conversion to
// Windows-1251, in dictionary order, each word taken once; a word with any byte below 0xC0, where
// the Windows-1251 Cyrillic letters begin, is skipped.
std::vector<WordAndClue> Topic(const Dictionary& d, const std::string& utf8Start) {
  const std::string start = Utf8ToCp1251(utf8Start);
  std::vector<WordAndClue> words;
  std::unordered_set<std::string> seen;
  for (int e = 0; e < d.DictionaryCount; ++e) {
    const DictionaryEntry& entry = d.entries[e];
    if (entry.length < kShortest || entry.length > kLongest || !entry.clue.starts_with(start)) continue;
    if (!std::all_of(entry.word.begin(), entry.word.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0xC0; })) {
      continue;
    }
    if (seen.insert(entry.word).second) words.push_back({entry.word, entry.clue});
  }
  return words;
}

// Swaps each position from the end with a random one at or before it, drawing from RandomSource so
// that a list depends only on the seed.
void Shuffle(std::vector<WordAndClue>& words, RandomSource& random) {
  for (size_t i = words.size(); i > 1; --i) std::swap(words[i - 1], words[random.RandomBelow(static_cast<int32_t>(i))]);
}

struct NamedList {
  std::string name;
  std::vector<WordAndClue> words;
};

// Topic lists come first, cycling through the topics that have at least size words; random lists
// then fill up to kLists. A topic with too few words is left out rather than padded, months
// excepted.
std::vector<NamedList> MakeLists(const Dictionary& d, size_t size, uint32_t seed) {
  RandomSource random(seed);
  std::vector<NamedList> lists;
  std::vector<std::pair<std::string, std::vector<WordAndClue>>> topics;
  {
    // Months: the twelve, topped up with units of measure.
    auto months = Topic(d, "Первый месяц");
    for (const char* m : {"Второй месяц", "Третий месяц", "Четвёртый месяц", "Пятый месяц", "Шестой месяц",
                          "Седьмой месяц", "Восьмой месяц", "Девятый месяц", "Десятый месяц", "Одиннадцатый месяц",
                          "Двенадцатый месяц"}) {
      for (auto& w : Topic(d, m)) months.push_back(w);
    }
    auto units = Topic(d, "Единица");
    Shuffle(units, random);
    // Months are topped up with shuffled units until the list reaches size, and kept only if it
    // then does.
    for (size_t i = 0; months.size() < size && i < units.size(); ++i) months.push_back(units[i]);
    if (months.size() >= size) topics.emplace_back("months", months);
  }
  for (const char* t : kTopics) {
    auto words = Topic(d, t);
    if (words.size() >= size) topics.emplace_back(t, std::move(words));
  }
  for (int i = 0; i < kTopicLists && !topics.empty(); ++i) {
    // Each time a topic comes round it is reshuffled, so its lists take different words; with 12
    // topics, list 13 takes topics[1] again and is named with a 2, since 13 / 12 + 1 = 2.
    auto& [name, words] = topics[i % topics.size()];
    Shuffle(words, random);
    lists.push_back({name + " " + std::to_string(i / topics.size() + 1),
                     std::vector<WordAndClue>(words.begin(), words.begin() + static_cast<long>(size))});
  }
  while (static_cast<int>(lists.size()) < kLists) {
    NamedList list{"random " + std::to_string(lists.size() - kTopicLists + 1), {}};
    std::unordered_set<std::string> seen;
    // Random picks: entries drawn at random until size distinct words of the allowed length and
    // letters are in.
    while (list.words.size() < size) {
      const DictionaryEntry& e = d.entries[random.RandomBelow(d.DictionaryCount)];
      if (e.length < kShortest || e.length > kLongest) continue;
      if (!std::all_of(e.word.begin(), e.word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC0; })) {
        continue;
      }
      if (seen.insert(e.word).second) list.words.push_back({e.word, e.clue});
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

// Quote and backslash are escaped and bytes below 0x20 dropped; all other bytes pass through, so
// UTF-8 text stays as it is.
std::string Json(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

// Counts neighbouring lettered squares, next and in the next line, that are not consecutive
// squares of one slot; each pair is checked against every slot.
int TouchingPairs(const CrosswordState& state) {
  const int g = state.GridSize;
  auto consecutive = [&](int a, int b) {
    for (int s = 0; s < state.SlotCount; ++s) {
      const Slot& slot = state.Slots[s];
      for (int i = 0; i + 1 < slot.Length; ++i) {
        if (slot.Cells[i] == a && slot.Cells[i + 1] == b) return true;
      }
    }
    return false;
  };
  int touching = 0;
  for (int c = 0; c < g * g; ++c) {
    if (state.CellLetters[c].empty()) continue;
    // Here c % g is the index within a line, so c + 1 is a neighbour only while it stays in the
    // same line; c + g is the square in the next line.
    if (c % g + 1 < g && !state.CellLetters[c + 1].empty() && !consecutive(c, c + 1)) ++touching;
    if (c + g < g * g && !state.CellLetters[c + g].empty() && !consecutive(c, c + g)) ++touching;
  }
  return touching;
}

int Crossings(const CrosswordState& state) {
  std::vector<int> on(size_t(state.GridSize) * state.GridSize, 0);
  int crossings = 0;
  for (int s = 0; s < state.SlotCount; ++s) {
    // A square counts when its coverage reaches 2, so three words on one square still count as one
    // crossing.
    for (int i = 0; i < state.Slots[s].Length; ++i) crossings += ++on[state.Slots[s].Cells[i]] == 2;
  }
  return crossings;
}

template <typename T>
double Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // An even count averages the two middle values: {1, 2, 3, 4} gives 2.5; an empty list gives 0.
  return n == 0 ? 0 : n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
}

void Run(const Dictionary& builtIn, size_t size, const std::string& outDir, double effort) {
  // The seed depends on the list size, so 20- and 60-word runs get different lists.
  const auto lists = MakeLists(builtIn, size, 20261217 + static_cast<uint32_t>(size));
  std::ofstream listsJson(outDir + "/lists" + std::to_string(size) + ".json");
  std::ofstream ours(outDir + "/zoreslov" + std::to_string(size) + ".json");
  listsJson << "[\n";
  ours << "[\n";
  std::vector<double> times, steps;
  std::vector<int> crossings, widths, heights, placedCounts;
  std::vector<int> sides;
  int allPlaced = 0, allOn20 = 0, touchingTotal = 0;
  auto state = std::make_unique<CrosswordState>();
  auto dictionary = std::make_unique<Dictionary>();
  for (size_t l = 0; l < lists.size(); ++l) {
    const NamedList& list = lists[l];
    std::string text;
    // The list becomes 'word - clue' lines loaded into the reused dictionary, so the placement
    // sees that list alone.
    for (const WordAndClue& w : list.words) text += w.word + " - " + w.clue + "\n";
    LoadDictionary(*dictionary, text);
    ClearCrosswordState(*state);
    state->GridSize = kStandardGridSize;
    RandomSource random;
    // Processor time: the machine may be shared.
    const std::clock_t start = std::clock();
    // Each list gets its own seed, l + 1, and a fresh RandomSource, so a list's result does not
    // depend on the lists before it.
    const ThemedOutcome outcome =
        RunThemedPlacement(*state, *dictionary, random, static_cast<uint32_t>(l + 1), static_cast<int>(size), {},
                           effort);
    const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    steps.push_back(static_cast<double>(outcome.steps));
    const int g = state->GridSize;
    // Bounds of the lettered squares; the start values lie outside any index, so the first
    // lettered square sets all four.
    int minC = 1000, maxC = -1, minR = 1000, maxR = -1;
    for (int c = 0; c < g * g; ++c) {
      if (state->CellLetters[c].empty()) continue;
      minC = std::min(minC, c / g), maxC = std::max(maxC, c / g);
      minR = std::min(minR, c % g), maxR = std::max(maxR, c % g);
    }
    const bool finished = outcome.result.status == GenerationStatus::Finished;
    // An unfinished run counts as nothing placed, no crossings and no touching, though its time,
    // steps and box are still recorded.
    const int placed = finished ? state->SlotCount : 0;
    const int cross = finished ? Crossings(*state) : 0;
    const int touching = finished ? TouchingPairs(*state) : 0;
    times.push_back(ms);
    placedCounts.push_back(placed);
    crossings.push_back(cross);
    widths.push_back(maxC - minC + 1);
    heights.push_back(maxR - minR + 1);
    allPlaced += placed == static_cast<int>(size);
    // Counts runs that placed every word without the grid growing past kStandardGridSize.
    allOn20 += placed == static_cast<int>(size) && g == kStandardGridSize;
    sides.push_back(g);
    // Counts lists with any touching pair, not the pairs themselves.
    touchingTotal += touching > 0;

    listsJson << "  {\"name\": " << Json(list.name) << ", \"words\": [";
    for (size_t i = 0; i < list.words.size(); ++i) {
      listsJson << (i ? ", " : "") << "{\"answer\": " << Json(Cp1251ToUtf8(list.words[i].word))
                << ", \"clue\": " << Json(Cp1251ToUtf8(list.words[i].clue)) << "}";
    }
    // A comma after every element but the last keeps the array valid JSON.
    listsJson << "]}" << (l + 1 < lists.size() ? "," : "") << "\n";
    ours << "  {\"name\": " << Json(list.name) << ", \"placed\": " << placed << ", \"crossings\": " << cross
         << ", \"grid\": " << g << ", \"cols\": " << widths.back() << ", \"rows\": " << heights.back() << ", \"touching\": " << touching
         << ", \"steps\": " << outcome.steps << ", \"ms\": " << ms << "}" << (l + 1 < lists.size() ? "," : "") << "\n";
  }
  listsJson << "]\n";
  ours << "]\n";
  double sum = 0;
  for (int c : crossings) sum += c;
  std::printf("ЗОРЕСЛОВ, %zu words, %zu lists, effort %g: median %.0f ms of processor time and %.1f million steps; "
              "every word placed in %d/%zu (%.0f %%), of which on 20 x 20: %d; median words placed %.0f; "
              "median grid side %.0f (largest %d); "
              "median crossings %.1f (mean %.2f, fewest %d); median letters' box %.0f x %.0f (max %d x %d); "
              "lists with touching words %d\n",
              size, lists.size(), effort, Median(times), Median(steps) / 1e6, allPlaced, lists.size(),
              100.0 * allPlaced / lists.size(), allOn20, Median(placedCounts), Median(sides),
              *std::max_element(sides.begin(), sides.end()), Median(crossings), sum / crossings.size(),
              *std::min_element(crossings.begin(), crossings.end()), Median(widths), Median(heights),
              *std::max_element(widths.begin(), widths.end()), *std::max_element(heights.begin(), heights.end()),
              touchingTotal);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string outDir = argc > 1 ? argv[1] : ".";
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  if (!text) {
    std::fprintf(stderr, "the built-in dictionary is missing\n");
    return 1;
  }
  auto builtIn = std::make_unique<Dictionary>();
  LoadDictionary(*builtIn, *text);
  const double effort = argc > 2 ? std::atof(argv[2]) : 1.0;
  // std::atof gives 0 for text that is not a number, and the negated comparison also rejects NaN.
  if (!(effort > 0)) {
    std::fprintf(stderr, "EFFORT must be a positive number\n");
    return 1;
  }
  Run(*builtIn, 20, outDir, effort);
  // An EFFORT argument limits the run to the 20-word lists.
  if (argc <= 2) Run(*builtIn, 60, outDir, effort);
  return 0;
}
