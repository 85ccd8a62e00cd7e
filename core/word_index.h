// Finds the search's next candidate for a slot without looking at every
// dictionary entry: the entries are listed per word length and per
// (length, position, letter), in dictionary order, so the first entry at or
// after a cursor that has the slot's length and its fixed crossing letters is
// where the letter lists of those crossing letters first agree (they leapfrog
// each other). Words of lengths no layout gives a slot have no letter lists
// and are looked at one by one. The result is exactly the entry an
// entry-by-entry scan from the cursor would stop at. Build one index per
// loaded dictionary (a few tens of milliseconds for a large one) and pass it
// to every run.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"

namespace zoreslov {

struct FixedLetter {
  int32_t position;
  char letter;
};

class WordIndex {
 public:
  // Indexes entries 0 … DictionaryCount − 1 as they are now; the dictionary
  // must outlive the index and stay unchanged.
  explicit WordIndex(const Dictionary& dictionary);

  const Dictionary& dictionary() const { return *m_dictionary; }
  int32_t entryCount() const { return m_entryCount; }

  // Distinct words of kMinSlotLength … kMaxSlotLength letters, counted up to
  // kMaxWordCount: fewer than a crossword's word count can never fill it.
  int32_t slotWordCount() const { return m_slotWordCount; }

  struct Candidate {
    int32_t entry;          // entryCount() when there is none
    std::string_view word;  // the entry's word, read from the index
  };

  // The first entry e ≥ from with word length `length`, the given letters at
  // the given positions, and a word equal to none of `used`.
  Candidate nextCandidate(int32_t from, int32_t length, std::span<const FixedLetter> fixed,
                          std::span<const Bytes* const> used) const;

  // Every entry with word length `length`, the given letters at the given
  // positions and a word equal to none of `used`, in dictionary order,
  // appended to `out` (cleared first).
  void allCandidates(int32_t length, std::span<const FixedLetter> fixed, std::span<const Bytes* const> used,
                     std::vector<int32_t>& out) const;

 private:
  // Calls take(place, word) for each place ≥ the first place of `from` whose
  // word has the length and the fixed letters, in order, until take returns
  // true; false when no call returned true.
  template <typename Take>
  bool forEachFitting(int32_t from, int32_t length, std::span<const FixedLetter> fixed, Take take) const;
  std::span<const int32_t> lengthList(int32_t length) const;
  // The place in the length list of the first entry ≥ from of that length.
  int32_t firstPlaceFrom(int32_t length, int32_t from) const;
  // Valid for letters that occur in some indexed word.
  int32_t letterListId(int32_t length, int32_t position, char letter) const;
  std::span<const int32_t> letterList(int32_t length, int32_t position, char letter) const;

  static constexpr int16_t kNoLetterCode = -1;

  const Dictionary* m_dictionary;
  int32_t m_entryCount = 0;
  int32_t m_slotWordCount = 0;
  // Compressed lists: list i is m_…Entries[m_…Offsets[i] … m_…Offsets[i + 1]).
  // A length list holds entry numbers; a letter list holds places in its
  // length list, so that the other letters of a candidate are read from
  // m_letters (the words of each length list packed back to back) rather than
  // from scattered dictionary entries.
  std::vector<int32_t> m_lengthOffsets;
  std::vector<int32_t> m_lengthEntries;
  // Letter lists are numbered by a dense code of each byte value that occurs.
  std::array<int16_t, 256> m_letterCode{};
  int32_t m_alphabetSize = 0;
  std::vector<int32_t> m_letterOffsets;
  std::vector<int32_t> m_letterEntries;
  std::vector<size_t> m_letterStart;  // per length: where its words begin in m_letters
  std::vector<char> m_letters;
  // Per length, one bit per entry (set when the entry has that length) and,
  // per 64-bit word of those bits, the number of entries of that length
  // before it: a cursor's place in the length list is one count of bits.
  int32_t m_bitWords = 0;
  std::vector<uint64_t> m_lengthBits;
  std::vector<int32_t> m_placesBeforeWord;
};

}  // namespace zoreslov
