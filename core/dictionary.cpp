#include "core/dictionary.h"

#include "core/cp1251.h"

namespace zoreslov {

void LoadDictionary(Dictionary& dictionary, std::string_view text) {
  for (int i = 0; i < dictionary.DictionaryCount; ++i) dictionary.entries[i] = DictionaryEntry{};
  int32_t lineCount = 0;
  int32_t dropped = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (lineCount >= kDictionaryCapacity) {
      ++dropped;
      return;
    }
    const int32_t index = lineCount++;
    const size_t dash = line.find('-');
    if (dash == std::string_view::npos) return;
    DictionaryEntry& entry = dictionary.entries[index];
    entry.word.assign(TrimBytes(line.substr(0, dash)));
    entry.length = static_cast<int32_t>(entry.word.size());
    entry.clue.assign(TrimBytes(line.substr(dash + 1, kMaxClueBytes)));
  });
  dictionary.DictionaryCount = lineCount;
  dictionary.droppedLines = dropped;
}

}  // namespace zoreslov
