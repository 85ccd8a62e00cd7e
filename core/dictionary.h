// The dictionary table: one entry per line of the built-in text, indexed by
// line number, so that a random index reaches an entry in constant time. The
// table holds as many entries as the text has lines (up to the capacity), so
// a small text costs only what it loads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zoreslov {

inline constexpr int kDictionaryCapacity = 160000;
inline constexpr size_t kMaxClueBytes = 1000;

struct DictionaryEntry {
  std::string word;  // Windows-1251, trimmed
  int32_t length = 0;  // bytes of word
  std::string clue;  // Windows-1251, at most 1000 bytes, trimmed
};

struct Dictionary {
  std::vector<DictionaryEntry> entries;  // DictionaryCount entries after a load
  int32_t DictionaryCount = 0;
  int32_t droppedLines = 0;  // lines beyond the capacity, not loaded
};

// Parses the text ("WORD - clue" lines ending in CR, LF or CR LF) into the
// table, replacing what it held. A line without "-" leaves an empty entry at
// its own index. Lines beyond the capacity are counted in droppedLines and not
// stored.
void LoadDictionary(Dictionary& dictionary, std::string_view text);

// Splits text into lines at CR, LF or CR LF; a final line end opens no line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    visit(text.substr(start, end - start));
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

}  // namespace zoreslov
