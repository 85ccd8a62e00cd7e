#include "core/themed_placement.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

constexpr int kLetterKinds = 256;

// One attempt's grid, by row and column.
class Board {
 public:
  explicit Board(int size)
      : m_size(size), m_letters(size_t(size) * size, 0), m_across(size_t(size) * size, 0),
        m_down(size_t(size) * size, 0) {}

  char letter(int r, int c) const { return m_letters[index(r, c)]; }
  bool empty(int r, int c) const { return letter(r, c) == 0; }
  bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < m_size && c < m_size; }
  bool emptyOrOutside(int r, int c) const { return !inside(r, c) || empty(r, c); }

  // The number of crossings of the word laid from (r, c), or −1 when it may
  // not lie there: off the grid, a letter disagreeing, running along a word of
  // its own direction, extending a word at either end, or a new letter with a
  // letter beside it across the word's direction.
  int fit(std::string_view word, int r, int c, bool horizontal) const {
    const int dr = horizontal ? 0 : 1;
    const int dc = horizontal ? 1 : 0;
    const int n = static_cast<int>(word.size());
    if (!inside(r, c) || !inside(r + dr * (n - 1), c + dc * (n - 1))) return -1;
    if (!emptyOrOutside(r - dr, c - dc) || !emptyOrOutside(r + dr * n, c + dc * n)) return -1;
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
      const int rr = r + dr * i;
      const int cc = c + dc * i;
      const char here = letter(rr, cc);
      if (here != 0) {
        if (here != word[i] || (horizontal ? m_across : m_down)[index(rr, cc)]) return -1;
        ++crossings;
      } else if (!emptyOrOutside(rr + dc, cc + dr) || !emptyOrOutside(rr - dc, cc - dr)) {
        return -1;
      }
    }
    return crossings;
  }

  void lay(std::string_view word, int r, int c, bool horizontal, std::array<std::vector<int>, kLetterKinds>& cells) {
    const int dr = horizontal ? 0 : 1;
    const int dc = horizontal ? 1 : 0;
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
      const size_t at = index(r + dr * i, c + dc * i);
      if (m_letters[at] == 0) cells[static_cast<unsigned char>(word[i])].push_back(static_cast<int>(at));
      m_letters[at] = word[i];
      (horizontal ? m_across : m_down)[at] = 1;
    }
  }

  bool across(size_t at) const { return m_across[at]; }
  bool down(size_t at) const { return m_down[at]; }
  int size() const { return m_size; }

 private:
  size_t index(int r, int c) const { return size_t(r) * m_size + c; }

  int m_size;
  std::vector<char> m_letters;
  std::vector<uint8_t> m_across;
  std::vector<uint8_t> m_down;
};

struct Box {
  int top = 0, left = 0, bottom = -1, right = -1;  // inclusive; empty when bottom < top
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  Box with(int r, int c, int r2, int c2) const {
    if (bottom < top) return {r, c, r2, c2};
    return {std::min(top, r), std::min(left, c), std::max(bottom, r2), std::max(right, c2)};
  }
};

// Random weights of one attempt: how much a longer word and a smaller bounding
// box count beside the crossings, so that attempts explore different shapes.
struct Weights {
  double length;
  double compact;
};

ThemedPlan Attempt(const std::vector<std::string_view>& words, int gridSize, int wanted, RandomSource& random,
                   const Weights& weights) {
  std::vector<int32_t> order(words.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.RandomBelow(static_cast<int32_t>(i))]);

  Board board(gridSize);
  std::array<std::vector<int>, kLetterKinds> cellsOf;
  ThemedPlan plan;
  Box box;

  // The first word, the longest of the first few in the shuffled order, lies
  // in the middle of the grid.
  size_t first = 0;
  for (size_t i = 1; i < std::min<size_t>(order.size(), 4); ++i) {
    if (words[order[i]].size() > words[order[first]].size()) first = i;
  }
  {
    const std::string_view word = words[order[first]];
    const bool horizontal = random.RandomBelow(2) == 0;
    const int n = static_cast<int>(word.size());
    const int r = horizontal ? gridSize / 2 : (gridSize - n) / 2;
    const int c = horizontal ? (gridSize - n) / 2 : gridSize / 2;
    board.lay(word, r, c, horizontal, cellsOf);
    plan.words.push_back({order[first], r, c, horizontal});
    box = box.with(r, c, horizontal ? r : r + n - 1, horizontal ? c + n - 1 : c);
    order.erase(order.begin() + static_cast<long>(first));
  }

  while (static_cast<int>(plan.words.size()) < wanted && !order.empty()) {
    double bestScore = -1e300;
    ThemedWordPlacement best{};
    size_t bestPlace = order.size();
    int bestCrossings = 0;
    for (size_t p = 0; p < order.size(); ++p) {
      const std::string_view word = words[order[p]];
      const int n = static_cast<int>(word.size());
      for (int i = 0; i < n; ++i) {
        for (int at : cellsOf[static_cast<unsigned char>(word[i])]) {
          const int r = at / gridSize;
          const int c = at % gridSize;
          // A crossing runs across the word already there.
          const bool horizontal = board.down(size_t(at));
          if (board.across(size_t(at)) == board.down(size_t(at))) continue;
          const int sr = horizontal ? r : r - i;
          const int sc = horizontal ? c - i : c;
          const int crossings = board.fit(word, sr, sc, horizontal);
          if (crossings <= 0) continue;
          const Box grown = box.with(sr, sc, horizontal ? sr : sr + n - 1, horizontal ? sc + n - 1 : sc);
          const double growth = (grown.width() + grown.height()) - (box.width() + box.height());
          const double score = crossings * 10.0 + weights.length * n - weights.compact * growth +
                               random.RandomBelow(1000) / 1000.0;
          if (score > bestScore) {
            bestScore = score;
            best = {order[p], sr, sc, horizontal};
            bestPlace = p;
            bestCrossings = crossings;
          }
        }
      }
    }
    if (bestPlace == order.size()) break;
    const std::string_view word = words[best.word];
    const int n = static_cast<int>(word.size());
    board.lay(word, best.row, best.column, best.horizontal, cellsOf);
    plan.words.push_back(best);
    plan.crossings += bestCrossings;
    box = box.with(best.row, best.column, best.horizontal ? best.row : best.row + n - 1,
                   best.horizontal ? best.column + n - 1 : best.column);
    order.erase(order.begin() + static_cast<long>(bestPlace));
  }
  plan.width = box.width();
  plan.height = box.height();
  return plan;
}

bool Better(const ThemedPlan& a, const ThemedPlan& b) {
  if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
  if (a.crossings != b.crossings) return a.crossings > b.crossings;
  return a.width * a.height < b.width * b.height;
}

GenerationResult Failure(std::string message) { return {GenerationStatus::Failed, std::move(message)}; }

std::string WordsCount(int n) {
  const int lastTwo = n % 100;
  const int last = n % 10;
  const char* form = (lastTwo >= 11 && lastTwo <= 14) ? "слов" : last == 1 ? "слово" : (last >= 2 && last <= 4) ? "слова" : "слов";
  return std::to_string(n) + " " + form;
}

}  // namespace

ThemedPlan PlanThemedCrossword(const std::vector<std::string_view>& words, int gridSize, int wanted, int attempts,
                               RandomSource& random, const std::function<bool()>& keepGoing,
                               const std::function<void(int)>& attemptDone) {
  ThemedPlan best;
  if (words.empty() || gridSize < 1 || wanted < 1) return best;
  for (int a = 0; a < attempts; ++a) {
    if (keepGoing && !keepGoing()) break;
    const Weights weights{random.RandomBelow(1001) / 1000.0 * 2.0, random.RandomBelow(1001) / 1000.0 * 3.0};
    ThemedPlan plan = Attempt(words, gridSize, wanted, random, weights);
    if (attemptDone) attemptDone(static_cast<int>(plan.words.size()));
    if (best.words.empty() || Better(plan, best)) best = std::move(plan);
  }
  return best;
}

void WriteThemedCrossword(CrosswordState& state, const Dictionary& dictionary, const std::vector<int32_t>& entries,
                          const ThemedPlan& plan) {
  const int g = state.GridSize;
  const int count = std::min<int>(static_cast<int>(plan.words.size()), kLayoutRows);
  for (auto& row : state.LayoutCells) row.fill(-1);
  for (auto& row : state.SlotCells) row.fill(-1);
  for (int c = 0; c < kStoredCells; ++c) state.CellLetters[c].clear();
  for (Bytes& letter : state.EnteredLetters) letter.clear();

  std::vector<int> slotsOnCell(size_t(g) * g, 0);
  for (int p = 0; p < count; ++p) {
    const ThemedWordPlacement& w = plan.words[p];
    const int n = dictionary.entries[entries[w.word]].length;
    for (int i = 0; i < n && i < kLayoutColumns; ++i) {
      const int column = w.column + (w.horizontal ? i : 0);
      const int row = w.row + (w.horizontal ? 0 : i);
      state.LayoutCells[p][i] = column * g + row;
      ++slotsOnCell[size_t(column) * g + row];
    }
  }

  // Ranked as the layout ranks its slots: longer first, then more crossings,
  // then the order placed.
  std::vector<int> rank(count);
  std::vector<int> crossingsOf(count, 0);
  for (int p = 0; p < count; ++p) {
    rank[p] = p;
    for (int32_t cell : state.LayoutCells[p]) crossingsOf[p] += cell != -1 && slotsOnCell[cell] > 1;
  }
  std::stable_sort(rank.begin(), rank.end(), [&](int a, int b) {
    const int la = dictionary.entries[entries[plan.words[a].word]].length;
    const int lb = dictionary.entries[entries[plan.words[b].word]].length;
    return la != lb ? la > lb : crossingsOf[a] > crossingsOf[b];
  });

  std::vector<int> slotOfPlaced(count);
  for (int s = 0; s < count; ++s) {
    state.SlotCells[s] = state.LayoutCells[rank[s]];
    slotOfPlaced[rank[s]] = s;
  }
  state.SlotCount = count;

  // Which slot lies on each cell, for CrossingSlot.
  std::vector<std::array<int, 2>> slotsAt(size_t(g) * g, {-1, -1});
  for (int s = 0; s < count; ++s) {
    for (int32_t cell : state.SlotCells[s]) {
      if (cell == -1) continue;
      auto& pair = slotsAt[cell];
      (pair[0] == -1 ? pair[0] : pair[1]) = s;
    }
  }

  for (int s = 0; s < count; ++s) {
    const DictionaryEntry& entry = dictionary.entries[entries[plan.words[rank[s]].word]];
    Slot& slot = state.Slots[s];
    slot.Word = entry.word;
    slot.Length = entry.length;
    slot.Clue.assign(TrimBytes(entry.clue));
    slot.Filled = true;
    slot.Reserved1 = 0;
    slot.Reserved2 = 0;
    for (int i = 0; i < kLayoutColumns; ++i) slot.Cells[i] = state.SlotCells[s][i];
    for (int i = kLayoutColumns; i < kSlotPositions; ++i) slot.Cells[i] = 0;
    for (int i = 0; i < slot.Length; ++i) {
      const int32_t cell = slot.Cells[i];
      slot.Letters[i] = entry.word[i];
      state.CellLetters[cell].assign(1, entry.word[i]);
      const auto& pair = slotsAt[cell];
      slot.Coverage[i] = pair[1] == -1 ? 1 : 2;
      if (pair[1] != -1) slot.CrossingSlot[cell] = pair[0] == s ? pair[1] : pair[0];
    }
  }
}

ThemedOutcome RunThemedPlacement(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                 uint32_t seed, int wordCount, const GenerationHooks& hooks) {
  ThemedOutcome outcome;
  outcome.asked = wordCount;
  random.Seed(seed);
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
  if (state.GridSize < 1 || state.GridSize > kMaxGridSize) {
    outcome.result = Failure("Недопустимый размер сетки кроссворда: " + std::to_string(state.GridSize) + ".");
    return outcome;
  }

  // Distinct words that fit the grid, first occurrence kept.
  std::vector<int32_t> entries;
  std::vector<std::string_view> words;
  std::unordered_set<std::string_view> seen;
  const int longest = std::min(state.GridSize, kLayoutColumns);
  for (int32_t e = 0; e < dictionary.DictionaryCount && e < kDictionaryCapacity; ++e) {
    const DictionaryEntry& entry = dictionary.entries[e];
    if (entry.length < 2 || entry.length > longest || entry.length != static_cast<int32_t>(entry.word.size())) continue;
    if (!seen.insert(entry.word).second) continue;
    entries.push_back(e);
    words.push_back(entry.word);
  }
  outcome.usable = static_cast<int32_t>(words.size());
  if (words.size() < 2) {
    outcome.result = Failure("В списке меньше двух слов, годных для кроссворда (от 2 до " + std::to_string(longest) +
                             " русских букв): составлять не из чего.");
    return outcome;
  }
  const int wanted = std::min<int>({wordCount, static_cast<int>(words.size()), kMaxThemedWords, kLayoutRows});
  if (static_cast<int>(words.size()) < wordCount) {
    outcome.notice = "В списке только " + WordsCount(outcome.usable) + ", а задано " + std::to_string(wordCount) +
                     ": в кроссворд пойдут все.";
  }

  if (hooks.searchStarted) hooks.searchStarted();
  int bestSoFar = 0;
  const ThemedPlan plan = PlanThemedCrossword(
      words, state.GridSize, wanted, kThemedAttempts, random,
      [&] {
        if (hooks.processEvents) hooks.processEvents();
        return !state.InterruptRequested;
      },
      [&](int placed) {
        ++state.VariantCounter;
        if (hooks.counterChanged) hooks.counterChanged(state.VariantCounter);
        if (placed > bestSoFar) {
          bestSoFar = placed;
          if (hooks.backtrackDepth) hooks.backtrackDepth(placed);
        }
      });
  if (hooks.searchEnded) hooks.searchEnded();

  if (plan.words.size() >= 2) WriteThemedCrossword(state, dictionary, entries, plan);
  if (state.InterruptRequested) {
    outcome.result = {GenerationStatus::Interrupted, {}};
    return outcome;
  }
  if (plan.words.size() < 2) {
    outcome.result = Failure("Слова списка не пересекаются: ни у каких двух из них нет общей буквы, "
                             "кроссворд составить нельзя.");
    return outcome;
  }
  if (static_cast<int>(plan.words.size()) < wanted) {
    std::vector<bool> placed(words.size(), false);
    for (const ThemedWordPlacement& w : plan.words) placed[w.word] = true;
    for (size_t i = 0; i < words.size(); ++i) {
      if (!placed[i]) outcome.unplaced.push_back(entries[i]);
    }
  }
  outcome.result = {GenerationStatus::Finished, {}};
  return outcome;
}

}  // namespace zoreslov
