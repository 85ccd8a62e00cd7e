/*
 * Fills the dictionary table from text in two passes over its lines. The first pass counts them to
 * size the table, and the second parses each line into the entry at the same index.
 */
#include "core/dictionary.h"

#include <algorithm>

#include "core/cp1251.h"

namespace zoreslov {

void LoadDictionary(Dictionary& dictionary, std::string_view text) {
  // Counting the lines first lets the table be allocated once, at its final size.
  int64_t lines = 0;
  ForEachLine(text, [&](std::string_view) { ++lines; });
  const int32_t lineCount = static_cast<int32_t>(std::min<int64_t>(lines, kDictionaryCapacity));
  dictionary.entries.clear();
  dictionary.entries.resize(lineCount);

  int32_t index = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Lines past the capacity are still visited by the second pass but are skipped; their count
    // becomes droppedLines.
    if (index == lineCount) return;
    DictionaryEntry& entry = dictionary.entries[index++];
    const size_t dash = line.find('-');
    if (dash == std::string_view::npos) return;
    entry.word.assign(TrimBytes(line.substr(0, dash)));
    entry.length = static_cast<int32_t>(entry.word.size());
    // The clue is the text after the first dash, cut to 1000 bytes before trimming, so leading
    // blanks count toward that limit and a word cannot itself hold a dash.
    entry.clue.assign(TrimBytes(line.substr(dash + 1, kMaxClueBytes)));
  });
  dictionary.DictionaryCount = lineCount;
  dictionary.droppedLines = static_cast<int32_t>(lines - lineCount);
}

}  // namespace zoreslov
