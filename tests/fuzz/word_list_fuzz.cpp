// Arbitrary bytes into the word list reader. Besides the sanitizers' checks:
// every word taken is 2 to 20 Russian capitals without Ё and has a clue, the
// line numbers are those of the text, and the refusals are counted whole but
// listed only up to their limit.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/cp1251.h"
#include "core/word_list.h"

namespace {

using namespace zoreslov;

bool RussianCapitals(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xC0 && b <= 0xDF;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const WordList list = ReadWordList(bytes);
  if (list.status != WordListStatus::Read) std::abort();
  int32_t previousLine = 0;
  for (const WordListEntry& entry : list.entries) {
    if (entry.word.size() < kMinListWordLength || entry.word.size() > kMaxListWordLength) std::abort();
    if (!RussianCapitals(entry.word)) std::abort();
    if (entry.clue.empty() || entry.clue.size() > kMaxClueBytes || TrimBytes(entry.clue).size() != entry.clue.size()) {
      std::abort();
    }
    if (entry.line <= previousLine || entry.line > list.lineCount) std::abort();
    previousLine = entry.line;
  }
  if (list.refused.size() > static_cast<size_t>(kListedRefusals)) std::abort();
  if (list.refusedCount < static_cast<int32_t>(list.refused.size())) std::abort();
  if (static_cast<int64_t>(list.entries.size()) + list.refusedCount > list.lineCount) std::abort();
  for (const RefusedLine& refused : list.refused) {
    if (refused.line < 1 || refused.line > list.lineCount) std::abort();
  }
  if (DescribeWordList(list).empty()) std::abort();
  return 0;
}
