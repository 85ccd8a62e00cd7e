#include "core/word_index.h"

#include <algorithm>

#include "core/layout.h"

namespace zoreslov {
namespace {

// A slot never has more cells than a layout row holds.
inline constexpr int32_t kMaxIndexedLength = kLayoutColumns;
inline constexpr int kLetterValues = 256;

int32_t LetterListId(int32_t length, int32_t position, char letter) {
  return ((length * kMaxIndexedLength) + position) * kLetterValues + static_cast<unsigned char>(letter);
}

// Counting sort into compressed lists; entries stay in dictionary order.
template <typename ForEachKey>
void BuildLists(int32_t listCount, int32_t entryCount, ForEachKey forEachKey, std::vector<int32_t>& offsets,
                std::vector<int32_t>& entries) {
  offsets.assign(listCount + 1, 0);
  for (int32_t e = 0; e < entryCount; ++e) forEachKey(e, [&](int32_t list) { ++offsets[list + 1]; });
  for (int32_t i = 0; i < listCount; ++i) offsets[i + 1] += offsets[i];
  entries.resize(offsets[listCount]);
  std::vector<int32_t> fill(offsets.begin(), offsets.end() - 1);
  for (int32_t e = 0; e < entryCount; ++e) forEachKey(e, [&](int32_t list) { entries[fill[list]++] = e; });
}

}  // namespace

WordIndex::WordIndex(const Dictionary& dictionary)
    : m_dictionary(&dictionary), m_entryCount(std::clamp(dictionary.DictionaryCount, 0, kDictionaryCapacity)) {
  const auto& entries = dictionary.entries;
  auto indexedLength = [&](int32_t e) {
    const int32_t length = entries[e].length;
    return length >= 1 && length <= kMaxIndexedLength && length == static_cast<int32_t>(entries[e].word.size())
               ? length
               : 0;
  };

  BuildLists(
      kMaxIndexedLength + 1, m_entryCount,
      [&](int32_t e, auto add) {
        if (const int32_t length = indexedLength(e)) add(length);
      },
      m_lengthOffsets, m_lengthEntries);

  BuildLists(
      (kMaxIndexedLength + 1) * kMaxIndexedLength * kLetterValues, m_entryCount,
      [&](int32_t e, auto add) {
        const int32_t length = indexedLength(e);
        for (int32_t i = 0; i < length; ++i) add(LetterListId(length, i, entries[e].word[i]));
      },
      m_letterOffsets, m_letterEntries);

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

std::span<const int32_t> WordIndex::letterList(int32_t length, int32_t position, char letter) const {
  const int32_t id = LetterListId(length, position, letter);
  return std::span(m_letterEntries).subspan(m_letterOffsets[id], m_letterOffsets[id + 1] - m_letterOffsets[id]);
}

int32_t WordIndex::nextCandidate(int32_t from, int32_t length, std::span<const FixedLetter> fixed,
                                 std::span<const Bytes* const> used) const {
  if (length < 1 || length > kMaxIndexedLength || from >= m_entryCount) return m_entryCount;
  for (const FixedLetter& f : fixed) {
    if (f.position < 0 || f.position >= length) return m_entryCount;
  }

  std::span<const int32_t> list = lengthList(length);
  for (const FixedLetter& f : fixed) {
    const auto candidates = letterList(length, f.position, f.letter);
    if (candidates.size() < list.size()) list = candidates;
  }

  const auto& entries = m_dictionary->entries;
  for (auto it = std::lower_bound(list.begin(), list.end(), from); it != list.end(); ++it) {
    const Bytes& word = entries[*it].word;
    const bool lettersAgree =
        std::all_of(fixed.begin(), fixed.end(), [&](const FixedLetter& f) { return word[f.position] == f.letter; });
    if (!lettersAgree) continue;
    const bool unused = std::none_of(used.begin(), used.end(), [&](const Bytes* w) { return *w == word; });
    if (unused) return *it;
  }
  return m_entryCount;
}

}  // namespace zoreslov
