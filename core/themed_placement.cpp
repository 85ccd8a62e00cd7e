#include "core/themed_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "core/cp1251.h"
#include "core/russian_plural.h"

namespace zoreslov {
namespace {

// Moves tried after an attempt's greedy growth; each takes a word out and lays
// it (or a word still left out) where it crosses most.
constexpr int kMovesPerAttempt = 1500;
// Starting temperature of the moves: a move losing one crossing is taken with
// probability exp(−1 / temperature), the temperature falling to 0.05.
constexpr double kHotMoves = 0.6;
constexpr int kMovesBetweenChecks = 100;

struct Placed {
  int32_t word;
  int row;
  int column;
  bool horizontal;
};

// One attempt's grid, by row and column: each cell's letter and the placed
// words (at most one across and one down) that cover it.
class Board {
 public:
  // Words stay inside the centred window of `window` × `window` cells.
  Board(int size, int window)
      : m_size(size), m_low((size - window) / 2), m_high(m_low + window - 1), m_letters(size_t(size) * size, 0),
        m_across(size_t(size) * size, -1), m_down(size_t(size) * size, -1) {}

  int size() const { return m_size; }
  char letter(int at) const { return m_letters[at]; }
  int across(int at) const { return m_across[at]; }
  int down(int at) const { return m_down[at]; }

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
      const int at = index(rr, cc);
      if (m_letters[at] != 0) {
        if (m_letters[at] != word[i] || (horizontal ? m_across : m_down)[at] != -1) return -1;
        ++crossings;
      } else if (!emptyOrOutside(rr + dc, cc + dr) || !emptyOrOutside(rr - dc, cc - dr)) {
        return -1;
      }
    }
    return crossings;
  }

  void lay(std::string_view word, const Placed& p, int id) {
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
      const int at = cell(p, i);
      m_letters[at] = word[i];
      (p.horizontal ? m_across : m_down)[at] = id;
    }
  }

  void lift(std::string_view word, const Placed& p) {
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
      const int at = cell(p, i);
      (p.horizontal ? m_across : m_down)[at] = -1;
      if (m_across[at] == -1 && m_down[at] == -1) m_letters[at] = 0;
    }
  }

  int cell(const Placed& p, int i) const {
    return index(p.row + (p.horizontal ? 0 : i), p.column + (p.horizontal ? i : 0));
  }

 private:
  int index(int r, int c) const { return r * m_size + c; }
  bool inside(int r, int c) const { return r >= m_low && c >= m_low && r <= m_high && c <= m_high; }
  bool emptyOrOutside(int r, int c) const { return !inside(r, c) || m_letters[index(r, c)] == 0; }

  int m_size;
  int m_low;
  int m_high;
  std::vector<char> m_letters;
  std::vector<int> m_across;  // id of the across word on the cell, −1 for none
  std::vector<int> m_down;
};

struct Box {
  int top = 0, left = 0, bottom = -1, right = -1;  // inclusive; empty when bottom < top
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  Box with(const Placed& p, int n) const {
    const int r2 = p.horizontal ? p.row : p.row + n - 1;
    const int c2 = p.horizontal ? p.column + n - 1 : p.column;
    if (bottom < top) return {p.row, p.column, r2, c2};
    return {std::min(top, p.row), std::min(left, p.column), std::max(bottom, r2), std::max(right, c2)};
  }
};

// Random weights of one attempt: how much a longer word and a smaller bounding
// box count beside the crossings, so that attempts explore different shapes.
struct Weights {
  double length;
  double compact;
};

// One attempt: a greedy growth, then moves that take a word out and lay it
// again where it crosses most (ties and equal moves taken at random, so the
// layout wanders across plateaus), keeping the best state seen.
class Attempt {
 public:
  Attempt(const std::vector<std::string_view>& words, int gridSize, int window, int wanted, RandomSource& random,
          const Weights& weights, const std::function<bool()>& keepGoing)
      : m_words(words), m_wanted(wanted), m_random(random), m_weights(weights), m_keepGoing(keepGoing),
        m_window(window),
        m_board(gridSize, window),
        m_slotOf(words.size(), -1) {}

  ThemedPlan run() {
    std::vector<int32_t> order(m_words.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[m_random.RandomBelow(static_cast<int32_t>(i))]);
    // The first word, the longest of the first few in the shuffled order, lies
    // in the middle of the grid.
    int32_t first = order[0];
    for (size_t i = 1; i < std::min<size_t>(order.size(), 4); ++i) {
      if (m_words[order[i]].size() > m_words[first].size()) first = order[i];
    }
    const int g = m_board.size();
    const int n = static_cast<int>(m_words[first].size());
    const bool horizontal = m_random.RandomBelow(2) == 0;
    const int start = (g - m_window) / 2 + (m_window - n) / 2;
    const int middle = (g - m_window) / 2 + m_window / 2;
    add({first, horizontal ? middle : start, horizontal ? start : middle, horizontal});

    while (static_cast<int>(m_placed.size()) < m_wanted && growOnce()) {
    }
    keepIfBetter();
    for (int move = 0; move < kMovesPerAttempt && m_placed.size() >= 2; ++move) {
      // A long attempt still hears the interrupt button.
      if (move % kMovesBetweenChecks == 0 && m_keepGoing && !m_keepGoing()) break;
      const double temperature = kHotMoves * (1.0 - double(move) / kMovesPerAttempt) + 0.05;
      if (m_random.RandomBelow(4) == 0) {
        rebuild(temperature);
      } else {
        if (m_changed && static_cast<int>(m_placed.size()) < m_wanted) {
          m_changed = false;
          if (growOnce()) {
            keepIfBetter();
            continue;
          }
        }
        relocate(temperature);
      }
      keepIfBetter();
    }
    return m_best;
  }

 private:
  struct Choice {
    Placed placed{};
    int crossings = -1;
    double score = -1e300;
  };

  // Every place for one word that crosses at least one placed word, with its
  // score: crossings first, then (by the attempt's weights) a longer word and a
  // smaller bounding box, then chance.
  void collectPlaces(int32_t word, std::vector<Choice>& places) {
    const std::string_view w = m_words[word];
    const int n = static_cast<int>(w.size());
    const int g = m_board.size();
    for (const Placed& other : m_placed) {
      const std::string_view ow = m_words[other.word];
      for (int j = 0; j < static_cast<int>(ow.size()); ++j) {
        const int at = m_board.cell(other, j);
        if (m_board.across(at) != -1 && m_board.down(at) != -1) continue;
        const int r = at / g;
        const int c = at % g;
        for (int i = 0; i < n; ++i) {
          if (w[i] != ow[j]) continue;
          const Placed p{word, other.horizontal ? r - i : r, other.horizontal ? c : c - i, !other.horizontal};
          const int crossings = m_board.fit(w, p.row, p.column, p.horizontal);
          if (crossings <= 0) continue;
          const Box grown = m_box.with(p, n);
          const double growth = (grown.width() + grown.height()) - (m_box.width() + m_box.height());
          const double score = crossings * 100.0 + m_weights.length * n - m_weights.compact * growth +
                               m_random.RandomBelow(1000) / 1000.0;
          places.push_back({p, crossings, score});
        }
      }
    }
  }

  // Lays the best placement of any word not yet placed; false when none fits.
  bool growOnce() {
    m_places.clear();
    for (size_t w = 0; w < m_words.size(); ++w) {
      if (m_slotOf[w] == -1) collectPlaces(static_cast<int32_t>(w), m_places);
    }
    Choice best;
    for (const Choice& c : m_places) {
      if (c.score > best.score) best = c;
    }
    if (best.crossings <= 0) return false;
    add(best.placed);
    m_crossings += best.crossings;
    return true;
  }

  // Takes a random word out, words crossing once more likely, and lays it
  // again where it crosses at least as often; otherwise puts it back.
  void relocate(double temperature) {
    int pick = m_random.RandomBelow(static_cast<int32_t>(m_placed.size()));
    if (crossingsOf(pick) > 1) pick = m_random.RandomBelow(static_cast<int32_t>(m_placed.size()));
    const Placed old = m_placed[pick];
    const int oldCrossings = crossingsOf(pick);
    removeAt(pick);
    m_crossings -= oldCrossings;
    if (!connected()) {
      add(old);
      m_crossings += oldCrossings;
      return;
    }
    m_places.clear();
    collectPlaces(old.word, m_places);
    // Half the moves take the place crossing most, half a place at random.
    Choice chosen;
    if (m_random.RandomBelow(2) == 0) {
      for (const Choice& c : m_places) {
        if (c.score > chosen.score) chosen = c;
      }
    } else if (!m_places.empty()) {
      chosen = m_places[m_random.RandomBelow(static_cast<int32_t>(m_places.size()))];
    }
    const int delta = chosen.crossings - oldCrossings;
    const bool accept = chosen.crossings > 0 &&
                        (delta >= 0 || m_random.RandomBelow(1000) < 1000.0 * std::exp(delta / temperature));
    const Placed laid = accept ? chosen.placed : old;
    add(laid);
    m_crossings += accept ? chosen.crossings : oldCrossings;
    m_changed = m_changed || laid.row != old.row || laid.column != old.column || laid.horizontal != old.horizontal;
  }

  // Takes a few words out (keeping the rest in one piece) and grows the
  // crossword again; keeps the result when it places more words, or as many
  // with more crossings (fewer, at a chance falling with the temperature).
  void rebuild(double temperature) {
    const std::vector<Placed> before = m_placed;
    const int beforeCrossings = m_crossings;
    const int takeOut = 2 + m_random.RandomBelow(4);
    for (int t = 0; t < takeOut && m_placed.size() > 2; ++t) {
      const int pick = m_random.RandomBelow(static_cast<int32_t>(m_placed.size()));
      const Placed old = m_placed[pick];
      const int oldCrossings = crossingsOf(pick);
      removeAt(pick);
      if (connected()) {
        m_crossings -= oldCrossings;
      } else {
        add(old);
      }
    }
    while (static_cast<int>(m_placed.size()) < m_wanted && growOnce()) {
    }
    const int delta = m_crossings - beforeCrossings;
    const bool accept = m_placed.size() > before.size() ||
                        (m_placed.size() == before.size() &&
                         (delta >= 0 || m_random.RandomBelow(1000) < 1000.0 * std::exp(delta / temperature)));
    if (accept) {
      m_changed = true;
      return;
    }
    m_board = Board(m_board.size(), m_window);
    std::fill(m_slotOf.begin(), m_slotOf.end(), -1);
    m_placed.clear();
    m_box = Box{};
    for (const Placed& p : before) add(p);
    m_crossings = beforeCrossings;
  }

  int crossingsOf(int index) const {
    const Placed& p = m_placed[index];
    int crossings = 0;
    for (int i = 0; i < static_cast<int>(m_words[p.word].size()); ++i) {
      const int at = m_board.cell(p, i);
      crossings += m_board.across(at) != -1 && m_board.down(at) != -1;
    }
    return crossings;
  }

  void add(const Placed& p) {
    m_slotOf[p.word] = static_cast<int>(m_placed.size());
    m_board.lay(m_words[p.word], p, static_cast<int>(m_placed.size()));
    m_placed.push_back(p);
    m_box = m_box.with(p, static_cast<int>(m_words[p.word].size()));
  }

  // Removes the word at `index`; the last placed word takes its index.
  void removeAt(int index) {
    const Placed p = m_placed[index];
    m_board.lift(m_words[p.word], p);
    m_slotOf[p.word] = -1;
    const int last = static_cast<int>(m_placed.size()) - 1;
    if (index != last) {
      const Placed moved = m_placed[last];
      m_board.lift(m_words[moved.word], moved);
      m_placed[index] = moved;
      m_slotOf[moved.word] = index;
      m_board.lay(m_words[moved.word], moved, index);
    }
    m_placed.pop_back();
    m_box = Box{};
    for (const Placed& q : m_placed) m_box = m_box.with(q, static_cast<int>(m_words[q.word].size()));
  }

  bool connected() const {
    if (m_placed.empty()) return true;
    std::vector<char> reached(m_placed.size(), 0);
    std::vector<int> stack{0};
    reached[0] = 1;
    size_t count = 1;
    while (!stack.empty()) {
      const Placed& p = m_placed[stack.back()];
      stack.pop_back();
      for (int i = 0; i < static_cast<int>(m_words[p.word].size()); ++i) {
        const int at = m_board.cell(p, i);
        const int other = p.horizontal ? m_board.down(at) : m_board.across(at);
        if (other != -1 && !reached[other]) {
          reached[other] = 1;
          ++count;
          stack.push_back(other);
        }
      }
    }
    return count == m_placed.size();
  }

  void keepIfBetter() {
    ThemedPlan plan;
    plan.crossings = m_crossings;
    plan.width = m_box.width();
    plan.height = m_box.height();
    const bool better = m_best.words.empty() || m_placed.size() > m_best.words.size() ||
                        (m_placed.size() == m_best.words.size() &&
                         (m_crossings > m_best.crossings ||
                          (m_crossings == m_best.crossings && plan.width * plan.height < m_best.width * m_best.height)));
    if (!better) return;
    for (const Placed& p : m_placed) plan.words.push_back({p.word, p.row, p.column, p.horizontal});
    m_best = std::move(plan);
  }

  const std::vector<std::string_view>& m_words;
  int m_wanted;
  RandomSource& m_random;
  Weights m_weights;
  const std::function<bool()>& m_keepGoing;
  int m_window;
  Board m_board;
  std::vector<Placed> m_placed;
  std::vector<int> m_slotOf;  // index in m_placed per word, −1 when not placed
  Box m_box;
  int m_crossings = 0;
  bool m_changed = false;  // a word moved since the last try to add one
  std::vector<Choice> m_places;
  ThemedPlan m_best;
};

bool Better(const ThemedPlan& a, const ThemedPlan& b) {
  if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
  if (a.crossings != b.crossings) return a.crossings > b.crossings;
  return a.width * a.height < b.width * b.height;
}

GenerationResult Failure(std::string message) { return {GenerationStatus::Failed, std::move(message)}; }

std::string WordsCount(int n) { return std::to_string(n) + " " + RussianPlural(n, "слово", "слова", "слов"); }

}  // namespace

ThemedPlan PlanThemedCrossword(const std::vector<std::string_view>& words, int gridSize, int wanted, int attempts,
                               RandomSource& random, const std::function<bool()>& keepGoing,
                               const std::function<void(int)>& attemptDone) {
  ThemedPlan best;
  if (words.empty() || gridSize < 1 || wanted < 1) return best;
  int longest = 1;
  for (std::string_view w : words) longest = std::max(longest, static_cast<int>(w.size()));
  for (int a = 0; a < attempts; ++a) {
    if (keepGoing && !keepGoing()) break;
    const Weights weights{random.RandomBelow(1001) / 1000.0 * 2.0, random.RandomBelow(1001) / 1000.0 * 3.0};
    // Every other attempt works in a smaller window: a tighter crossword
    // interlocks more.
    const int window = std::clamp(a % 2 == 0 ? gridSize : gridSize - 2 - a % 5, longest, gridSize);
    ThemedPlan plan = Attempt(words, gridSize, window, wanted, random, weights, keepGoing).run();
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
                                 uint32_t seed, int wordCount, const GenerationHooks& hooks, int attempts) {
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
      words, state.GridSize, wanted, attempts, random,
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
