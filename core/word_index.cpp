#include "core/word_index.h"

#include <algorithm>
#include <bit>

#include "core/layout.h"

namespace zoreslov {
namespace {

// A slot never has more cells than a layout row holds.
inline constexpr int32_t kMaxIndexedLength = kLayoutColumns;

// Counting sort into compressed lists; items keep the order they are visited
// in. The offsets serve as fill cursors on the way (each ends at the start of
// the next list) and are shifted back afterwards, so no second table is needed.
template <typename ForEachItem>
void BuildLists(int32_t listCount, ForEachItem forEachItem, std::vector<int32_t>& offsets,
                std::vector<int32_t>& entries) {
  offsets.assign(listCount + 1, 0);
  forEachItem([&](int32_t list, int32_t) { ++offsets[list + 1]; });
  for (int32_t i = 0; i < listCount; ++i) offsets[i + 1] += offsets[i];
  entries.resize(offsets[listCount]);
  forEachItem([&](int32_t list, int32_t item) { entries[offsets[list]++] = item; });
  for (int32_t i = listCount; i > 0; --i) offsets[i] = offsets[i - 1];
  offsets[0] = 0;
}

// The first item ≥ target at or after `from`, looking in steps that double,
// since the target is usually only a few items ahead.
const int32_t* Gallop(const int32_t* from, const int32_t* end, int32_t target) {
  size_t step = 1;
  const int32_t* low = from;
  while (low + step < end && low[step] < target) {
    low += step;
    step *= 2;
  }
  return std::lower_bound(low, std::min(low + step + 1, end), target);
}

}  // namespace

WordIndex::WordIndex(const Dictionary& dictionary)
    : m_dictionary(&dictionary),
      m_entryCount(std::clamp(dictionary.DictionaryCount, 0, static_cast<int32_t>(dictionary.entries.size()))) {
  const auto& entries = dictionary.entries;
  auto indexedLength = [&](int32_t e) {
    const int32_t length = entries[e].length;
    return length >= 1 && length <= kMaxIndexedLength && length == static_cast<int32_t>(entries[e].word.size())
               ? length
               : 0;
  };

  BuildLists(
      kMaxIndexedLength + 1,
      [&](auto add) {
        for (int32_t e = 0; e < m_entryCount; ++e) {
          if (const int32_t length = indexedLength(e)) add(length, e);
        }
      },
      m_lengthOffsets, m_lengthEntries);

  size_t letterCount = 0;
  for (int32_t length = 1; length <= kMaxIndexedLength; ++length) letterCount += lengthList(length).size() * length;
  m_letters.reserve(letterCount);
  m_letterStart.assign(kMaxIndexedLength + 1, 0);
  for (int32_t length = 1; length <= kMaxIndexedLength; ++length) {
    m_letterStart[length] = m_letters.size();
    for (int32_t e : lengthList(length)) m_letters.insert(m_letters.end(), entries[e].word.begin(), entries[e].word.end());
  }

  // Only the byte values that occur get letter lists: a few dozen letters
  // instead of 256 keeps the list table small.
  m_letterCode.fill(kNoLetterCode);
  for (char letter : m_letters) {
    int16_t& code = m_letterCode[static_cast<unsigned char>(letter)];
    if (code == kNoLetterCode) code = static_cast<int16_t>(m_alphabetSize++);
  }
  // Letter lists only for the lengths a layout gives its slots: the other
  // words (a third of a large dictionary's letters) would only cost memory.
  BuildLists(
      (kMaxIndexedLength + 1) * kMaxIndexedLength * m_alphabetSize,
      [&](auto add) {
        for (int32_t length = kMinSlotLength; length <= kMaxSlotLength; ++length) {
          const auto list = lengthList(length);
          const char* words = m_letters.data() + m_letterStart[length];
          for (int32_t place = 0; place < static_cast<int32_t>(list.size()); ++place) {
            for (int32_t i = 0; i < length; ++i) add(letterListId(length, i, words[place * length + i]), place);
          }
        }
      },
      m_letterOffsets, m_letterEntries);

  m_bitWords = m_entryCount / 64 + 1;
  m_lengthBits.assign(static_cast<size_t>(kMaxIndexedLength + 1) * m_bitWords, 0);
  m_placesBeforeWord.assign(m_lengthBits.size(), 0);
  for (int32_t length = 1; length <= kMaxIndexedLength; ++length) {
    const size_t base = static_cast<size_t>(length) * m_bitWords;
    for (int32_t e : lengthList(length)) m_lengthBits[base + e / 64] |= uint64_t{1} << (e % 64);
    for (int32_t w = 1; w < m_bitWords; ++w) {
      m_placesBeforeWord[base + w] = m_placesBeforeWord[base + w - 1] + std::popcount(m_lengthBits[base + w - 1]);
    }
  }

  std::vector<const Bytes*> distinct;
  for (int32_t e = 0; e < m_entryCount && static_cast<int>(distinct.size()) < kMaxWordCount; ++e) {
    const Bytes& word = entries[e].word;
    const int32_t length = indexedLength(e);
    if (length < kMinSlotLength || length > kMaxSlotLength) continue;
    if (std::none_of(distinct.begin(), distinct.end(), [&](const Bytes* w) { return *w == word; })) {
      distinct.push_back(&word);
    }
  }
  m_slotWordCount = static_cast<int32_t>(distinct.size());
}

std::span<const int32_t> WordIndex::lengthList(int32_t length) const {
  return std::span(m_lengthEntries).subspan(m_lengthOffsets[length], m_lengthOffsets[length + 1] - m_lengthOffsets[length]);
}

int32_t WordIndex::letterListId(int32_t length, int32_t position, char letter) const {
  return ((length * kMaxIndexedLength) + position) * m_alphabetSize + m_letterCode[static_cast<unsigned char>(letter)];
}

std::span<const int32_t> WordIndex::letterList(int32_t length, int32_t position, char letter) const {
  if (m_letterCode[static_cast<unsigned char>(letter)] == kNoLetterCode) return {};
  const int32_t id = letterListId(length, position, letter);
  return std::span(m_letterEntries).subspan(m_letterOffsets[id], m_letterOffsets[id + 1] - m_letterOffsets[id]);
}

int32_t WordIndex::firstPlaceFrom(int32_t length, int32_t from) const {
  if (from <= 0) return 0;
  const size_t word = static_cast<size_t>(length) * m_bitWords + from / 64;
  const uint64_t before = (uint64_t{1} << (from % 64)) - 1;
  return m_placesBeforeWord[word] + std::popcount(m_lengthBits[word] & before);
}

template <typename Take>
bool WordIndex::forEachFitting(int32_t from, int32_t length, std::span<const FixedLetter> fixed, Take take) const {
  if (length < 1 || length > kMaxIndexedLength || from >= m_entryCount || fixed.size() > kMaxIndexedLength) {
    return false;
  }
  for (const FixedLetter& f : fixed) {
    if (f.position < 0 || f.position >= length) return false;
  }

  const auto entries = lengthList(length);
  const char* words = m_letters.data() + m_letterStart[length];
  auto wordAt = [&](int32_t place) { return std::string_view(words + static_cast<size_t>(place) * length, length); };

  const int32_t firstPlace = firstPlaceFrom(length, from);
  if (fixed.empty() || length < kMinSlotLength || length > kMaxSlotLength) {
    // No letter lists to leapfrog over: look at the words one by one.
    auto fits = [&](std::string_view word) {
      return std::all_of(fixed.begin(), fixed.end(), [&](const FixedLetter& f) { return word[f.position] == f.letter; });
    };
    for (int32_t place = firstPlace; place < static_cast<int32_t>(entries.size()); ++place) {
      if (fits(wordAt(place)) && take(entries[place], wordAt(place))) return true;
    }
    return false;
  }

  // Leapfrog over the letter lists: each list jumps to the largest place any
  // of them stands on, until all stand on the same one.
  const int32_t* at[kMaxIndexedLength];
  const int32_t* end[kMaxIndexedLength];
  const size_t listCount = fixed.size();
  for (size_t j = 0; j < listCount; ++j) {
    const auto list = letterList(length, fixed[j].position, fixed[j].letter);
    at[j] = list.data();
    end[j] = list.data() + list.size();
  }
  int32_t target = firstPlace;
  for (;;) {
    bool agreed = true;
    for (size_t j = 0; j < listCount; ++j) {
      at[j] = Gallop(at[j], end[j], target);
      if (at[j] == end[j]) return false;
      if (*at[j] != target) {
        target = *at[j];
        agreed = false;
      }
    }
    if (!agreed) continue;
    if (take(entries[target], wordAt(target))) return true;
    ++target;
  }
}

namespace {

bool Unused(std::span<const Bytes* const> used, std::string_view word) {
  return std::none_of(used.begin(), used.end(), [&](const Bytes* w) { return *w == word; });
}

}  // namespace

WordIndex::Candidate WordIndex::nextCandidate(int32_t from, int32_t length, std::span<const FixedLetter> fixed,
                                              std::span<const Bytes* const> used) const {
  Candidate found{m_entryCount, {}};
  forEachFitting(from, length, fixed, [&](int32_t entry, std::string_view word) {
    if (!Unused(used, word)) return false;
    found = {entry, word};
    return true;
  });
  return found;
}

void WordIndex::allCandidates(int32_t length, std::span<const FixedLetter> fixed, std::span<const Bytes* const> used,
                              std::vector<int32_t>& out) const {
  out.clear();
  forEachFitting(0, length, fixed, [&](int32_t entry, std::string_view word) {
    if (Unused(used, word)) out.push_back(entry);
    return false;
  });
}

}  // namespace zoreslov
