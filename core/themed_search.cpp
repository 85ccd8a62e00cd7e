#include "core/themed_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "core/crossword_state.h"
#include "core/newspaper_rule.h"

namespace zoreslov {
namespace {

// The board is larger than any crossword: a layout grows from its first word
// in any direction and only its bounding box is bounded (by the grid size). A
// box of at most kMaxGridSize cells holding the anchor cell lies within rows
// and columns kLow … kHigh, so the cells just outside a word are on the board.
constexpr int kBoard = 64;  // cell index = row × kBoard + column
constexpr int kAnchor = 32;
constexpr int kLow = 1;
constexpr int kHigh = kBoard - 2;
static_assert(kAnchor - (kMaxGridSize - 1) >= kLow && kAnchor + (kMaxGridSize - 1) <= kHigh);

constexpr uint8_t kAcross = kRunsAcross;
constexpr uint8_t kDown = kRunsDown;
constexpr uint8_t kNobody = 0xFF;

// The beam search's share of the budget; the neighbourhood search has the rest.
constexpr double kBeamShare = 0.75;
// Beam widths, however large or small the budget.
constexpr int kNarrowest = 8;
constexpr int kWidest = 20000;
// The neighbourhood search ends when the best layout has not improved for this
// share of the budget.
constexpr double kPatience = 0.1;
// A move takes out 1 … kMostTakenOut words.
constexpr int kMostTakenOut = 5;
// Annealing: a move losing one crossing is taken with probability
// exp(−1 / temperature), the temperature falling from kHot to kCold.
constexpr double kHot = 0.5;
constexpr double kCold = 0.05;
// A cell of bounding box is worth this much of a crossing: among layouts with
// as many crossings, the search drifts towards the smaller box.
constexpr double kAreaWeight = 0.002;
constexpr int64_t kStepsBetweenChecks = 4096;

struct Place {
  uint8_t word = 0;
  uint8_t row = 0;  // of the first letter
  uint8_t column = 0;
  bool across = false;
};

uint32_t Packed(const Place& p) { return uint32_t(p.word) << 24 | uint32_t(p.row) << 16 | uint32_t(p.column) << 8 | p.across; }

struct Box {
  int top = kBoard, left = kBoard, bottom = -1, right = -1;  // inclusive; empty when bottom < top
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  int area() const { return bottom < top ? 0 : width() * height(); }
  bool holds(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
  Box with(int row, int column, bool across, int length) const {
    return {std::min(top, row), std::min(left, column), std::max(bottom, across ? row : row + length - 1),
            std::max(right, across ? column + length - 1 : column)};
  }
};

// Letters and the words on them, by board cell.
class Grid {
 public:
  Grid() { Clear(); }

  void Clear() {
    m_letters.fill(0);
    m_directions.fill(0);
    m_across.fill(kNobody);
    m_down.fill(kNobody);
  }

  uint8_t letter(int at) const { return m_letters[at]; }
  bool crossing(int at) const { return m_directions[at] == (kAcross | kDown); }
  uint8_t across(int at) const { return m_across[at]; }
  uint8_t down(int at) const { return m_down[at]; }

  // The crossings of `word` laid from (row, column), or −1 when it may not lie
  // there: a letter disagreeing or the newspaper rule broken. `first` gets the
  // index of its first crossing letter. The caller keeps the word within
  // kLow … kHigh.
  int Fit(std::string_view word, int row, int column, bool across, int& first) const {
    first = -1;
    const auto runs = [this](int at) { return m_directions[at]; };
    return NewspaperFit(runs, row * kBoard + column, across ? 1 : kBoard, across ? kBoard : 1,
                        static_cast<int>(word.size()), across, [&](int i, int at) {
                          if (m_letters[at] != static_cast<uint8_t>(word[i])) return false;
                          if (first == -1) first = i;
                          return true;
                        });
  }

  void Lay(std::string_view word, const Place& p) {
    const int step = p.across ? 1 : kBoard;
    for (int i = 0, at = p.row * kBoard + p.column; i < static_cast<int>(word.size()); ++i, at += step) {
      m_letters[at] = static_cast<uint8_t>(word[i]);
      m_directions[at] |= p.across ? kAcross : kDown;
      (p.across ? m_across : m_down)[at] = p.word;
    }
  }

  void Lift(std::string_view word, const Place& p) {
    const int step = p.across ? 1 : kBoard;
    for (int i = 0, at = p.row * kBoard + p.column; i < static_cast<int>(word.size()); ++i, at += step) {
      m_directions[at] &= p.across ? kDown : kAcross;
      (p.across ? m_across : m_down)[at] = kNobody;
      if (m_directions[at] == 0) m_letters[at] = 0;
    }
  }

 private:
  std::array<uint8_t, kBoard * kBoard> m_letters;
  std::array<uint8_t, kBoard * kBoard> m_directions;
  std::array<uint8_t, kBoard * kBoard> m_across;  // the word on the cell, kNobody for none
  std::array<uint8_t, kBoard * kBoard> m_down;
};

// Where the letters of the words still to place occur, by letter.
class FreeLetters {
 public:
  struct Occurrence {
    uint8_t word;
    uint8_t index;
  };

  void Build(const std::vector<std::string_view>& words, uint64_t placed) {
    m_start.fill(0);
    for (size_t w = 0; w < words.size(); ++w) {
      if ((placed >> w & 1) != 0) continue;
      for (char c : words[w]) ++m_start[static_cast<uint8_t>(c) + 1];
    }
    for (size_t i = 1; i < m_start.size(); ++i) m_start[i] += m_start[i - 1];
    m_items.resize(m_start.back());
    std::array<uint16_t, 256> next;
    std::copy(m_start.begin(), m_start.end() - 1, next.begin());
    for (size_t w = 0; w < words.size(); ++w) {
      if ((placed >> w & 1) != 0) continue;
      for (size_t i = 0; i < words[w].size(); ++i) {
        m_items[next[static_cast<uint8_t>(words[w][i])]++] = {static_cast<uint8_t>(w), static_cast<uint8_t>(i)};
      }
    }
  }

  std::span<const Occurrence> of(uint8_t letter) const {
    return {m_items.data() + m_start[letter], m_items.data() + m_start[letter + 1]};
  }

 private:
  std::array<uint16_t, 257> m_start{};
  std::vector<Occurrence> m_items;
};

// Calls found(place, crossings, grown box) once for every place of a free
// word that crosses the laid words and fits, its box at most gridSize square.
// Each place looked at is one step.
template <typename Found>
void ForEachPlace(const Grid& grid, const std::vector<std::string_view>& words, std::span<const Place> laid,
                  const Box& box, int gridSize, const FreeLetters& free, int64_t& steps, Found&& found) {
  for (const Place& p : laid) {
    const int n = static_cast<int>(words[p.word].size());
    const int step = p.across ? 1 : kBoard;
    for (int j = 0, at = p.row * kBoard + p.column; j < n; ++j, at += step) {
      if (grid.crossing(at)) continue;
      for (const FreeLetters::Occurrence& o : free.of(grid.letter(at))) {
        const std::string_view word = words[o.word];
        // The new word runs across p: down when p runs across.
        const bool across = !p.across;
        const int row = p.across ? p.row - o.index : p.row + j;
        const int column = p.across ? p.column + j : p.column - o.index;
        const Box grown = box.with(row, column, across, static_cast<int>(word.size()));
        if (grown.width() > gridSize || grown.height() > gridSize || grown.top < kLow || grown.left < kLow ||
            grown.bottom > kHigh || grown.right > kHigh) {
          continue;
        }
        ++steps;
        int first = 0;
        const int crossings = grid.Fit(word, row, column, across, first);
        if (crossings <= 0 || first != o.index) continue;  // found once, from its first crossing
        found(Place{o.word, static_cast<uint8_t>(row), static_cast<uint8_t>(column), across}, crossings, grown);
      }
    }
  }
}

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The search's many draws, from a counter mixed: fast, and seeded once from
// the run's random source.
class Draws {
 public:
  explicit Draws(RandomSource& random)
      : m_state(uint64_t(uint32_t(random.RandomBelow(INT32_MAX))) << 32 | uint32_t(random.RandomBelow(INT32_MAX))) {}
  uint64_t Next() { return Mix(m_state++); }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>((Next() >> 33) % uint64_t(n)); }
  double Unit() { return double(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t m_state;
};

// Hashes seen in one beam level.
class HashSet {
 public:
  void Reset(size_t expected) {
    size_t size = 64;
    while (size < expected * 2) size *= 2;
    m_slots.assign(size, 0);
  }
  // False when it was there already.
  bool Insert(uint64_t hash) {
    hash |= 1;  // 0 marks an empty slot
    for (size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
      if (m_slots[i] == hash) return false;
      if (m_slots[i] == 0) {
        m_slots[i] = hash;
        return true;
      }
    }
  }

 private:
  std::vector<uint64_t> m_slots;
};

class Search {
 public:
  Search(const std::vector<std::string_view>& words, int gridSize, int wanted, int64_t budget, RandomSource& random,
         const std::function<bool(const ThemedProgress&)>& keepGoing)
      : m_words(words), m_gridSize(gridSize), m_wanted(wanted), m_budget(budget), m_draws(random),
        m_keepGoing(keepGoing) {
    m_progress.budget = budget;
  }

  ThemedPlan Run() {
    Beam(static_cast<int64_t>(static_cast<double>(m_budget) * kBeamShare));
    if (!m_stopped) Improve();
    return Plan();
  }

 private:
  // A layout of the beam.
  struct Partial {
    std::array<Place, kMaxThemedWords> places;
    uint8_t count = 0;
    int16_t crossings = 0;
    Box box;
    uint64_t placed = 0;  // a bit per word
  };

  struct Child {
    uint64_t key;  // crossings, then chance: the larger the better
    uint32_t parent;
    Place place;
    uint8_t crossings;
  };

  // A total order, so that every sort and selection gives the same beam
  // whatever the standard library.
  static bool Before(const Child& a, const Child& b) {
    if (a.key != b.key) return a.key > b.key;
    if (a.parent != b.parent) return a.parent < b.parent;
    return Packed(a.place) < Packed(b.place);
  }

  // Equal layouts, however reached, have equal hashes: the places are taken
  // relative to the bounding box.
  static uint64_t Hash(const Partial& p) {
    uint64_t hash = 0;
    for (int i = 0; i < p.count; ++i) {
      const Place& q = p.places[i];
      hash ^= Mix(uint64_t(q.word) << 24 | uint64_t(q.across) << 16 | uint64_t(q.row - p.box.top) << 8 |
                  uint64_t(q.column - p.box.left));
    }
    return hash;
  }

  bool OverBudget() const { return m_steps >= m_budget; }

  // Tells the caller how far the search has got, every few thousand steps;
  // false once it says stop.
  bool Continue() {
    if (m_stopped) return false;
    if (m_steps < m_nextCheck) return true;
    m_nextCheck = m_steps + kStepsBetweenChecks;
    m_progress.steps = m_steps;
    if (m_keepGoing && !m_keepGoing(m_progress)) m_stopped = true;
    return !m_stopped;
  }

  void KeepIfBest(std::span<const Place> places, int crossings, const Box& box) {
    const int count = static_cast<int>(places.size());
    const int best = static_cast<int>(m_best.size());
    if (count < best || (count == best && (crossings < m_bestCrossings ||
                                           (crossings == m_bestCrossings && box.area() >= m_bestBox.area())))) {
      return;
    }
    m_best.assign(places.begin(), places.end());
    m_bestCrossings = crossings;
    m_bestBox = box;
    m_progress.words = count;
    m_progress.crossings = crossings;
    ++m_progress.improvements;
    m_lastImprovement = m_steps;
  }

  // Builds layouts a word at a time. Each level holds layouts of as many
  // words; the next level is every unplaced word in every place crossing a
  // layout of this one, of which the most crossed are kept (chance breaking
  // ties), each layout once. The width follows the steps left and what a
  // layout cost to expand on the level before.
  void Beam(int64_t share) {
    std::vector<Partial> level;
    for (size_t w = 0; w < m_words.size(); ++w) {
      Partial p;
      p.places[0] = {static_cast<uint8_t>(w), kAnchor, kAnchor, true};
      p.count = 1;
      p.box = Box{}.with(kAnchor, kAnchor, true, static_cast<int>(m_words[w].size()));
      p.placed = uint64_t(1) << w;
      level.push_back(p);
      KeepIfBest({p.places.data(), 1}, 0, p.box);
    }

    std::vector<Child> children;
    std::vector<Partial> next;
    HashSet seen;
    int64_t perLayout = 0;
    for (int placed = 1; placed < m_wanted && !level.empty(); ++placed) {
      int width = static_cast<int>(level.size());
      if (perLayout > 0) {
        const int64_t left = std::max<int64_t>(0, share - m_steps) / (m_wanted - placed);
        width = static_cast<int>(std::clamp<int64_t>(left / perLayout, kNarrowest, kWidest));
      }
      if (static_cast<int>(level.size()) > width) level.resize(width);

      children.clear();
      const int64_t before = m_steps;
      const size_t bound = static_cast<size_t>(width) * 2;
      for (uint32_t pi = 0; pi < level.size(); ++pi) {
        if (!Continue() || OverBudget()) return;
        const Partial& parent = level[pi];
        const std::span<const Place> laid(parent.places.data(), parent.count);
        for (const Place& q : laid) m_grid.Lay(m_words[q.word], q);
        m_free.Build(m_words, parent.placed);
        ForEachPlace(m_grid, m_words, laid, parent.box, m_gridSize, m_free, m_steps,
                     [&](const Place& q, int crossings, const Box&) {
                       const uint64_t key = uint64_t(parent.crossings + crossings) << 32 | (m_draws.Next() >> 32);
                       children.push_back({key, pi, q, static_cast<uint8_t>(crossings)});
                     });
        for (const Place& q : laid) m_grid.Lift(m_words[q.word], q);
        // Only the best `bound` can be kept: the memory stays small however wide.
        if (children.size() >= 2 * bound) {
          std::nth_element(children.begin(), children.begin() + bound, children.end(), Before);
          children.resize(bound);
        }
      }
      perLayout = std::max<int64_t>(1, (m_steps - before) / static_cast<int64_t>(level.size()));
      if (children.empty()) break;

      const size_t keep = std::min(children.size(), bound);
      std::nth_element(children.begin(), children.begin() + (keep - 1), children.end(), Before);
      std::sort(children.begin(), children.begin() + keep, Before);
      next.clear();
      seen.Reset(keep);
      for (size_t i = 0; i < keep && static_cast<int>(next.size()) < width; ++i) {
        const Child& c = children[i];
        Partial p = level[c.parent];
        p.places[p.count++] = c.place;
        p.crossings = static_cast<int16_t>(p.crossings + c.crossings);
        p.box = p.box.with(c.place.row, c.place.column, c.place.across, static_cast<int>(m_words[c.place.word].size()));
        p.placed |= uint64_t(1) << c.place.word;
        if (seen.Insert(Hash(p))) next.push_back(p);
      }
      m_progress.layouts += static_cast<int64_t>(next.size());
      std::swap(level, next);
      for (const Partial& p : level) KeepIfBest({p.places.data(), p.count}, p.crossings, p.box);
    }
  }

  // The neighbourhood search's layout.

  void Add(const Place& p) {
    m_grid.Lay(m_words[p.word], p);
    m_laid.push_back(p);
    m_placed |= uint64_t(1) << p.word;
  }

  // Takes the word out; returns the crossings it had.
  int Remove(uint8_t word, Place& removed) {
    const auto it = std::find_if(m_laid.begin(), m_laid.end(), [&](const Place& p) { return p.word == word; });
    removed = *it;
    *it = m_laid.back();
    m_laid.pop_back();
    m_placed &= ~(uint64_t(1) << word);
    const int step = removed.across ? 1 : kBoard;
    int crossings = 0;
    for (int i = 0, at = removed.row * kBoard + removed.column; i < static_cast<int>(m_words[word].size());
         ++i, at += step) {
      crossings += m_grid.crossing(at);
    }
    m_grid.Lift(m_words[word], removed);
    return crossings;
  }

  Box LaidBox() const {
    Box box;
    for (const Place& p : m_laid) box = box.with(p.row, p.column, p.across, static_cast<int>(m_words[p.word].size()));
    return box;
  }

  bool Connected() const {
    if (m_laid.empty()) return true;
    std::array<Place, kMaxThemedWords> placeOf;
    for (const Place& p : m_laid) placeOf[p.word] = p;
    std::array<uint8_t, kMaxThemedWords> stack;
    int top = 0;
    stack[top++] = m_laid[0].word;
    uint64_t reached = uint64_t(1) << m_laid[0].word;
    while (top > 0) {
      const Place& p = placeOf[stack[--top]];
      const int step = p.across ? 1 : kBoard;
      for (int i = 0, at = p.row * kBoard + p.column; i < static_cast<int>(m_words[p.word].size()); ++i, at += step) {
        const uint8_t other = p.across ? m_grid.down(at) : m_grid.across(at);
        if (other == kNobody || (reached >> other & 1) != 0) continue;
        reached |= uint64_t(1) << other;
        stack[top++] = other;
      }
    }
    return std::popcount(reached) == static_cast<int>(m_laid.size());
  }

  // Whether two consecutive letters of a word taken out are still side by
  // side with no word running through both: the word crossed two others at
  // neighbouring letters and was what kept them apart.
  bool LeftTouching(const std::vector<Place>& removed) const {
    for (const Place& p : removed) {
      const int step = p.across ? 1 : kBoard;
      for (int i = 0, at = p.row * kBoard + p.column; i + 1 < static_cast<int>(m_words[p.word].size());
           ++i, at += step) {
        if (m_grid.letter(at) == 0 || m_grid.letter(at + step) == 0) continue;
        const uint8_t a = p.across ? m_grid.across(at) : m_grid.down(at);
        const uint8_t b = p.across ? m_grid.across(at + step) : m_grid.down(at + step);
        if (a == kNobody || a != b) return true;
      }
    }
    return false;
  }

  // The words a move takes out: a few at random, a word with the words it
  // crosses, or the words through a small square of the layout; at most a
  // random 1 … kMostTakenOut of them.
  std::vector<uint8_t> PickWords() {
    std::vector<uint8_t> picked;
    auto pick = [&](uint8_t w) {
      if (std::find(picked.begin(), picked.end(), w) == picked.end()) picked.push_back(w);
    };
    const int most = 1 + m_draws.Below(kMostTakenOut);
    const int laid = static_cast<int>(m_laid.size());
    switch (m_draws.Below(3)) {
      case 0:
        while (static_cast<int>(picked.size()) < std::min(most, laid)) pick(m_laid[m_draws.Below(laid)].word);
        break;
      case 1: {
        const Place p = m_laid[m_draws.Below(laid)];
        pick(p.word);
        const int step = p.across ? 1 : kBoard;
        for (int i = 0, at = p.row * kBoard + p.column; i < static_cast<int>(m_words[p.word].size()); ++i, at += step) {
          const uint8_t other = p.across ? m_grid.down(at) : m_grid.across(at);
          if (other != kNobody) pick(other);
        }
        break;
      }
      default: {
        const int side = 3 + m_draws.Below(5);
        const int top = m_box.top - 1 + m_draws.Below(std::max(1, m_box.height() - side + 3));
        const int left = m_box.left - 1 + m_draws.Below(std::max(1, m_box.width() - side + 3));
        for (int r = std::max(0, top); r < std::min(kBoard, top + side); ++r) {
          for (int c = std::max(0, left); c < std::min(kBoard, left + side); ++c) {
            if (m_grid.across(r * kBoard + c) != kNobody) pick(m_grid.across(r * kBoard + c));
            if (m_grid.down(r * kBoard + c) != kNobody) pick(m_grid.down(r * kBoard + c));
          }
        }
        break;
      }
    }
    for (size_t i = picked.size(); i > 1; --i) std::swap(picked[i - 1], picked[m_draws.Below(static_cast<int>(i))]);
    if (static_cast<int>(picked.size()) > most) picked.resize(most);
    return picked;
  }

  // Lays words not placed, each time the place crossing most (then the
  // smaller box, then chance), until `wanted` are placed or none fits.
  void Regrow(std::vector<Place>& added) {
    while (static_cast<int>(m_laid.size()) < m_wanted) {
      m_free.Build(m_words, m_placed);
      Place best;
      uint64_t bestKey = 0;
      int bestCrossings = 0;
      ForEachPlace(m_grid, m_words, m_laid, m_box, m_gridSize, m_free, m_steps,
                   [&](const Place& q, int crossings, const Box& grown) {
                     const uint64_t key = uint64_t(crossings) << 48 | uint64_t(kBoard * kBoard - grown.area()) << 32 |
                                          (m_draws.Next() >> 32);
                     if (key > bestKey) {
                       bestKey = key;
                       best = q;
                       bestCrossings = crossings;
                     }
                   });
      if (bestKey == 0) return;
      Add(best);
      added.push_back(best);
      m_crossings += bestCrossings;
      m_box = m_box.with(best.row, best.column, best.across, static_cast<int>(m_words[best.word].size()));
    }
  }

  // Moves the layout back over the anchor cell, so that it can grow any way.
  void Recentre() {
    if (m_box.holds(kAnchor, kAnchor)) return;
    const int dr = kAnchor - (m_box.top + m_box.bottom) / 2;
    const int dc = kAnchor - (m_box.left + m_box.right) / 2;
    const std::vector<Place> places = m_laid;
    for (const Place& p : places) m_grid.Lift(m_words[p.word], p);
    m_laid.clear();
    for (Place p : places) {
      p.row = static_cast<uint8_t>(p.row + dr);
      p.column = static_cast<uint8_t>(p.column + dc);
      Add(p);
    }
    m_box = LaidBox();
  }

  double Value() const {
    return static_cast<double>(m_laid.size()) * 1000.0 + m_crossings - kAreaWeight * m_box.area();
  }

  // The large-neighbourhood search from the best layout: each move takes a
  // few words out and lays the missing words again greedily; a move leaving
  // the layout in pieces or two words touching is undone, a worse one is
  // kept by the annealing rule (never one with fewer words).
  void Improve() {
    if (m_best.empty()) return;
    m_grid.Clear();
    m_laid.clear();
    m_placed = 0;
    for (const Place& p : m_best) Add(p);
    m_crossings = m_bestCrossings;
    m_box = m_bestBox;

    const int64_t start = m_steps;
    const double length = static_cast<double>(std::max<int64_t>(1, m_budget - start));
    const auto patience = static_cast<int64_t>(kPatience * static_cast<double>(m_budget));
    std::vector<Place> removed;
    std::vector<Place> added;
    while (!OverBudget() && m_steps - std::max(m_lastImprovement, start) < patience && Continue() && m_laid.size() >= 2) {
      const double temperature = kHot * std::pow(kCold / kHot, static_cast<double>(m_steps - start) / length);
      const double before = Value();
      const int crossingsBefore = m_crossings;
      const Box boxBefore = m_box;
      removed.clear();
      added.clear();
      for (uint8_t w : PickWords()) {
        Place p;
        m_crossings -= Remove(w, p);
        removed.push_back(p);
      }
      m_box = LaidBox();
      Regrow(added);
      ++m_progress.layouts;
      const double change = Value() - before;
      if (!LeftTouching(removed) && Connected() && (change >= 0 || m_draws.Unit() < std::exp(change / temperature))) {
        KeepIfBest(m_laid, m_crossings, m_box);
        Recentre();
        continue;
      }
      for (const Place& p : added) {
        Place gone;
        Remove(p.word, gone);
      }
      for (const Place& p : removed) Add(p);
      m_crossings = crossingsBefore;
      m_box = boxBefore;
    }
  }

  // The best layout, its box in the middle of the grid.
  ThemedPlan Plan() const {
    ThemedPlan plan;
    plan.steps = m_steps;
    plan.gridSize = m_gridSize;
    if (m_best.empty()) return plan;
    plan.crossings = m_bestCrossings;
    plan.width = m_bestBox.width();
    plan.height = m_bestBox.height();
    const int top = m_bestBox.top - (m_gridSize - plan.height) / 2;
    const int left = m_bestBox.left - (m_gridSize - plan.width) / 2;
    for (const Place& p : m_best) plan.words.push_back({p.word, p.row - top, p.column - left, p.across});
    return plan;
  }

  const std::vector<std::string_view>& m_words;
  const int m_gridSize;
  const int m_wanted;
  const int64_t m_budget;
  Draws m_draws;
  const std::function<bool(const ThemedProgress&)>& m_keepGoing;
  Grid m_grid;
  FreeLetters m_free;
  int64_t m_steps = 0;
  int64_t m_nextCheck = 0;
  int64_t m_lastImprovement = 0;
  bool m_stopped = false;
  ThemedProgress m_progress;

  std::vector<Place> m_best;
  int m_bestCrossings = 0;
  Box m_bestBox;

  std::vector<Place> m_laid;  // the neighbourhood search's layout
  uint64_t m_placed = 0;
  int m_crossings = 0;
  Box m_box;
};

// A share of the budget for each short search that looks for the grid size.
constexpr double kProbeShare = 0.05;

// The side of the smallest grid, at least `smallest`, that holds the plan.
int SideFor(const ThemedPlan& plan, int smallest) { return std::max({smallest, plan.width, plan.height}); }

// Whether a is the better layout: more words, then the smaller grid, then more
// crossings, then the smaller box.
bool Better(const ThemedPlan& a, const ThemedPlan& b, int smallest) {
  if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
  if (a.words.empty()) return false;
  const int sa = SideFor(a, smallest), sb = SideFor(b, smallest);
  if (sa != sb) return sa < sb;
  if (a.crossings != b.crossings) return a.crossings > b.crossings;
  return a.width * a.height < b.width * b.height;
}

// The plan moved into the middle of the smallest grid that holds it.
ThemedPlan Recentred(ThemedPlan plan, int smallest) {
  const int side = SideFor(plan, smallest);
  if (plan.words.empty()) {
    plan.gridSize = side;
    return plan;
  }
  int top = INT32_MAX, left = INT32_MAX;
  for (const ThemedWordPlacement& w : plan.words) top = std::min(top, w.row), left = std::min(left, w.column);
  const int dr = (side - plan.height) / 2 - top;
  const int dc = (side - plan.width) / 2 - left;
  for (ThemedWordPlacement& w : plan.words) w.row += dr, w.column += dc;
  plan.gridSize = side;
  return plan;
}

}  // namespace

ThemedPlan PlanThemedCrossword(const std::vector<std::string_view>& words, int gridSize, int wanted, int64_t steps,
                               RandomSource& random, const std::function<bool(const ThemedProgress&)>& keepGoing) {
  if (words.empty() || words.size() > kMaxThemedWords || gridSize < 1 || gridSize > kMaxGridSize || wanted < 1) {
    return {};
  }
  for (std::string_view w : words) {
    if (w.size() < 2 || static_cast<int>(w.size()) > gridSize || w.find('\0') != std::string_view::npos) return {};
  }
  return Search(words, gridSize, std::min<int>(wanted, static_cast<int>(words.size())), steps, random, keepGoing).Run();
}

ThemedPlan PlanGrowingThemedCrossword(const std::vector<std::string_view>& words, int smallestGrid, int largestGrid,
                                      int wanted, int64_t steps, RandomSource& random,
                                      const std::function<bool(const ThemedProgress&)>& keepGoing) {
  largestGrid = std::min(largestGrid, kMaxGridSize);
  int longest = 0;
  for (std::string_view w : words) longest = std::max(longest, static_cast<int>(w.size()));
  smallestGrid = std::max({smallestGrid, longest, 1});
  if (words.empty() || words.size() > kMaxThemedWords || smallestGrid > largestGrid || wanted < 1) return {};
  wanted = std::min<int>(wanted, static_cast<int>(words.size()));

  // The searches one after another, their steps and layouts added up for the
  // caller; a stop ends them all.
  ThemedProgress done;
  done.budget = steps;
  bool stopped = false;
  ThemedPlan best;
  const auto search = [&](int gridSize, int64_t budget) {
    ThemedProgress last;
    const ThemedPlan plan =
        PlanThemedCrossword(words, gridSize, wanted, budget, random, [&](const ThemedProgress& progress) {
          last = progress;
          ThemedProgress total = progress;
          total.steps += done.steps;
          total.layouts += done.layouts;
          total.improvements += done.improvements;
          total.budget = steps;
          if (static_cast<int>(best.words.size()) > progress.words) {
            total.words = static_cast<int32_t>(best.words.size());
            total.crossings = best.crossings;
          }
          if (keepGoing && !keepGoing(total)) stopped = true;
          return !stopped;
        });
    done.steps += plan.steps;
    done.layouts += last.layouts;
    done.improvements += last.improvements;
    if (Better(plan, best, smallestGrid)) best = plan;
    return static_cast<int>(plan.words.size());
  };

  const auto probe = std::max<int64_t>(1, static_cast<int64_t>(kProbeShare * static_cast<double>(steps)));
  int chosen = smallestGrid;
  if (smallestGrid < largestGrid && search(smallestGrid, probe) < wanted && !stopped) {
    // The most words any size takes, then the smallest size found to take
    // them: the sizes between are looked at by halves.
    const int most = search(largestGrid, probe);
    int low = smallestGrid, high = largestGrid;  // low falls short, high takes `most`
    while (!stopped && high - low > 1) {
      const int middle = (low + high) / 2;
      (search(middle, probe) >= most ? high : low) = middle;
    }
    chosen = high;
  }
  if (!stopped) search(chosen, std::max<int64_t>(1, steps - done.steps));
  best.steps = done.steps;
  return Recentred(best, smallestGrid);
}

}  // namespace zoreslov
