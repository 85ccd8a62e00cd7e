// A person's own word list: lines "СЛОВО - подсказка" (a tab or ";" also
// separates word and clue), in UTF-8 (with or without byte-order mark),
// UTF-16 with a byte-order mark, or Windows-1251, with any line end. Words
// are normalised as the built-in ones (trimmed, upper-case, Ё → Е) and must be
// 2 to 20 Russian letters with a clue. A bad line is refused with its number
// and reason and never hides the lines after it. The file comes from outside,
// so it is bounded: a file over kMaxWordListBytes is refused unread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary.h"

namespace zoreslov {

inline constexpr size_t kMaxWordListBytes = 2 * 1024 * 1024;
inline constexpr int kMinListWordLength = 2;
inline constexpr int kMaxListWordLength = 20;
inline constexpr int kListedRefusals = 20;  // refused lines kept with their reason
// Words of 3 to 9 letters (the lengths of a layout's slots) that a list needs
// for the ordinary fill to finish within seconds at any word count; with
// fewer, a run of 20 words goes on for minutes or without end
// (bench/fill_enough.sh measures it).
inline constexpr int kEnoughWordsForFill = 1000;

enum class WordListStatus {
  Read,        // the text was read; entries may still be empty
  TooLarge,    // over kMaxWordListBytes, not read
  Unreadable,  // the file could not be opened or read
};

enum class WordListEncoding { Windows1251, Utf8, Utf8WithMark, Utf16 };

enum class RefusalReason {
  NoClue,          // no separator, or nothing after it
  NoWord,          // nothing before the separator
  NotRussian,      // a character other than a Russian letter in the word
  TooShort,        // fewer than 2 letters
  TooLong,         // more than 20 letters
  Repeated,        // the same word on an earlier line
  TooManyWords,    // beyond the dictionary table's capacity
};

struct RefusedLine {
  int32_t line = 0;           // 1-based
  RefusalReason reason = RefusalReason::NoClue;
  std::string word;           // Windows-1251, as written (trimmed), for the message
  std::string character;      // NotRussian: the first offending character, UTF-8
  int32_t earlierLine = 0;    // Repeated: where the word stands first
};

struct WordListEntry {
  std::string word;  // Windows-1251, normalised
  std::string clue;  // Windows-1251, trimmed, at most kMaxClueBytes
  int32_t line = 0;
};

struct WordList {
  WordListStatus status = WordListStatus::Read;
  WordListEncoding encoding = WordListEncoding::Windows1251;
  std::vector<WordListEntry> entries;
  int32_t lineCount = 0;    // lines of the text, empty and comment lines included
  int32_t refusedCount = 0;
  std::vector<RefusedLine> refused;  // the first kListedRefusals refused lines
  uint64_t fileBytes = 0;   // the file's size (TooLarge: as reported before reading)
  std::string title;        // Windows-1251: the crossword's own title from a first line
                            // "# Заголовок: …" (NormalisedTitle); empty when none
};

// Reads a list from its bytes. Empty lines and lines starting with "#" are
// skipped without complaint; a first line "# Заголовок: …" (any letter case)
// gives the title.
WordList ReadWordList(std::string_view bytes);

// Reads the file at path; over kMaxWordListBytes it is refused before reading.
// Never writes to it.
WordList ReadWordListFile(const std::filesystem::path& path);

// The taken words the ordinary fill can use: those of 3 to 9 letters.
int32_t FillWordCount(const WordList& list);

// The taken entries as a dictionary table (entry i = entry i of the list), for
// the fill and the themed placement alike.
void LoadWordListDictionary(Dictionary& dictionary, const WordList& list);

// Russian, UTF-8: "строка 7: «ЖАР-ПТИЦА» — …".
std::string DescribeRefusal(const RefusedLine& refused);

// Russian, UTF-8, one line each: the number of words taken, then the refused
// lines (the first kListedRefusals, then how many more), or why the file was
// not read at all.
std::string DescribeWordList(const WordList& list);

// Russian, UTF-8: the refused lines alone, one a line after `indent` (the
// first kListedRefusals, then how many more); empty when none was refused.
std::string DescribeRefusals(const WordList& list, const std::string& indent = {});

}  // namespace zoreslov
