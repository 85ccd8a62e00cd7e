/*
 * Turns the bytes of a person's word list into normalised Windows-1251 entries and a record of
 * refused lines, then describes the outcome in Russian UTF-8. ReadWordListFile bounds the file's
 * size and reads it, then hands the bytes to ReadWordList, which picks the encoding by byte-order
 * mark or a UTF-8 check and feeds each line to a Reader. The Reader checks a line in a fixed
 * order, and its map of each taken word's first line lets a repeat name that line.
 * LoadWordListDictionary copies the taken entries into a dictionary table, and the Describe
 * functions render the status and the kept refusals.
 */
#include "core/word_list.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "core/cp1251.h"
#include "core/layout.h"

namespace zoreslov {
namespace {

// Stands for a character Windows-1251 lacks: the code page's one unassigned
// byte, which no Russian word holds and which shows as "�".
constexpr char kNoSuchCharacter = '\x98';
// After Normalise turns Ё into Е, every taken letter lies in this single byte range, so any byte
// outside it refuses the word.
constexpr unsigned char kCapitalA = 0xC0;
constexpr unsigned char kCapitalYa = 0xDF;
constexpr char kCapitalYo = '\xA8';
constexpr char kCapitalYe = '\xC5';

bool IsDash(char c) { return c == '-' || c == '\x96' || c == '\x97'; }  // hyphen, en and em dash
// Tab, space and every control byte count as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Rejects overlong forms (leads 0xC0 and 0xC1, three- and four-byte values below their minimum),
// surrogates and values past 0x10FFFF. anyMultiByte reports whether any non-ASCII sequence was
// seen, so that pure ASCII is not labelled UTF-8.
bool IsValidUtf8(std::string_view text, bool& anyMultiByte) {
  anyMultiByte = false;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int more = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + more and must exist. For example, with 2 bytes and a
    // lead at 0 with more = 1, 1 < 2 passes.
    if (i + more >= text.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, which is below 0x800, so the text is refused.
    if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    anyMultiByte = true;
    i += more + 1;
  }
  return true;
}

// The order matters: marks first, then UTF-8 with at least one multi-byte sequence. Anything else
// is kept byte for byte as Windows-1251, where ASCII reads the same either way.
std::string Decode(std::string_view bytes, WordListEncoding& encoding) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = WordListEncoding::Utf8WithMark;
    return Utf8ToCp1251(bytes.substr(3), kNoSuchCharacter);
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    encoding = WordListEncoding::Utf16;
    // The flag is true only for the FE FF mark.
    return Utf16ToCp1251(bytes.substr(2), bytes[0] == '\xFE', kNoSuchCharacter);
  }
  bool multiByte = false;
  if (IsValidUtf8(bytes, multiByte) && multiByte) {
    encoding = WordListEncoding::Utf8;
    return Utf8ToCp1251(bytes, kNoSuchCharacter);
  }
  encoding = WordListEncoding::Windows1251;
  return std::string(bytes);
}

// The earliest tab, ";" or dash with a blank beside it; failing those, the
// first dash ("СЛОВО-подсказка"). A hyphen inside a word ("ЖАР-ПТИЦА - …")
// is thus not taken for the separator, and the word is refused for it.
size_t FindSeparator(std::string_view line) {
  // The earliest qualifying mark wins. In "КОТ - зверь; домашний", the spaced dash at 4 comes
  // before the ";" and is returned.
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t' || c == ';') return i;
    if (IsDash(c) && ((i > 0 && IsBlank(line[i - 1])) || (i + 1 < line.size() && IsBlank(line[i + 1])))) return i;
  }
  for (size_t i = 0; i < line.size(); ++i) {
    if (IsDash(line[i])) return i;
  }
  return std::string_view::npos;
}

// "ёж" and "ЕЖ" become the same word, so the second is refused as a repeat.
std::string Normalise(std::string_view word) {
  std::string upper = UpperCp1251(word);
  std::replace(upper.begin(), upper.end(), kCapitalYo, kCapitalYe);
  return upper;
}

class Reader {
 public:
  explicit Reader(WordList& list) : m_list(list) {}

  void line(std::string_view line) {
    // The line is counted before any skip, so refusal numbers match the text's own lines, blank
    // and comment lines included.
    const int32_t number = ++m_list.lineCount;
    const std::string_view trimmed = TrimBytes(line);
    // Only the first line can give a title. That line is then skipped by the "#" check below like
    // any comment.
    if (number == 1 && trimmed.starts_with('#')) {
      // "# Заголовок: …" on the first line names the crossword.
      static const std::string kTitleTag = Utf8ToCp1251("ЗАГОЛОВОК:");
      const std::string_view rest = TrimBytes(trimmed.substr(1));
      // Upper-casing the prefix lets the tag match in any letter case. A shorter rest can't equal
      // the tag.
      if (UpperCp1251(rest.substr(0, kTitleTag.size())) == kTitleTag) {
        m_list.title = NormalisedTitle(rest.substr(kTitleTag.size()));
      }
    }
    if (trimmed.empty() || trimmed.front() == '#') return;

    const size_t separator = FindSeparator(trimmed);
    // With no separator, the whole trimmed line is reported as the word.
    const std::string_view rawWord = separator == std::string_view::npos ? trimmed : TrimBytes(trimmed.substr(0, separator));
    // Starts as NoClue, and each failed check overwrites the reason. Both the missing separator
    // and the empty clue keep NoClue.
    RefusedLine refused{number, RefusalReason::NoClue, std::string(rawWord), {}, 0};
    if (separator == std::string_view::npos) return refuse(std::move(refused));
    // The clue is cut to kMaxClueBytes before trimming. separator + 1 is at most the size, so
    // substr doesn't throw.
    const std::string_view clue = TrimBytes(trimmed.substr(separator + 1, kMaxClueBytes));
    if (rawWord.empty()) {
      refused.reason = RefusalReason::NoWord;
      return refuse(std::move(refused));
    }
    std::string word = Normalise(rawWord);
    const auto odd = std::find_if(word.begin(), word.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b < kCapitalA || b > kCapitalYa;
    });
    if (odd != word.end()) {
      refused.reason = RefusalReason::NotRussian;
      // The byte is taken from rawWord at the offset found in the normalised word, so the message
      // shows it as written.
      refused.character = Cp1251ToUtf8(std::string_view(&rawWord[odd - word.begin()], 1));
      return refuse(std::move(refused));
    }
    // After the letter check every character is one byte, so size counts letters. A lone "Я" is
    // TooShort.
    if (word.size() < kMinListWordLength || word.size() > kMaxListWordLength) {
      refused.reason = word.size() < kMinListWordLength ? RefusalReason::TooShort : RefusalReason::TooLong;
      return refuse(std::move(refused));
    }
    // A faulty word is reported for its own fault before a missing clue.
    if (clue.empty()) return refuse(std::move(refused));
    // The lookup uses the normalised word, so a repeat differing only in case or Ё is caught.
    if (const auto earlier = m_firstLine.find(word); earlier != m_firstLine.end()) {
      refused.reason = RefusalReason::Repeated;
      refused.earlierLine = earlier->second;
      return refuse(std::move(refused));
    }
    // Checked last, so a line with other faults still gets those reasons.
    if (m_list.entries.size() >= kDictionaryCapacity) {
      refused.reason = RefusalReason::TooManyWords;
      return refuse(std::move(refused));
    }
    // Only taken words enter the map, so a refused word doesn't block a later valid line.
    m_firstLine.emplace(word, number);
    m_list.entries.push_back({std::move(word), std::string(clue), number});
  }

 private:
  void refuse(RefusedLine refused) {
    ++m_list.refusedCount;
    // Every refusal is counted, but only the first kListedRefusals are kept for the message.
    if (m_list.refused.size() < kListedRefusals) m_list.refused.push_back(std::move(refused));
  }

  WordList& m_list;
  std::unordered_map<std::string, int32_t> m_firstLine;
};

std::string Quoted(const std::string& cp1251) { return "«" + Cp1251ToUtf8(cp1251) + "»"; }

}  // namespace

WordList ReadWordList(std::string_view bytes) {
  WordList list;
  list.fileBytes = bytes.size();
  // fileBytes is set even when the text is read, and an oversize text is never decoded.
  if (bytes.size() > kMaxWordListBytes) {
    list.status = WordListStatus::TooLarge;
    return list;
  }
  const std::string text = Decode(bytes, list.encoding);
  Reader reader(list);
  ForEachLine(text, [&](std::string_view line) { reader.line(line); });
  return list;
}

WordList ReadWordListFile(const std::filesystem::path& path) {
  WordList list;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // When the size can't be known, the check is skipped and the bounded read below takes over.
  if (!error && size > kMaxWordListBytes) {
    list.status = WordListStatus::TooLarge;
    list.fileBytes = size;
    return list;
  }
  std::ifstream in(path, std::ios::binary);
  // Opening the stream alone does not rule out a directory, so a directory is refused here.
  if (!in || std::filesystem::is_directory(path, error)) {
    list.status = WordListStatus::Unreadable;
    return list;
  }
  // A file whose size is not known in advance (a pipe, a device) is read up to
  // one byte past the limit, so that it is still refused.
  std::string bytes(kMaxWordListBytes + 1, '\0');
  // Hitting the end sets eofbit and failbit, not badbit, so only bad() is a read error. A source
  // longer than the limit yields kMaxWordListBytes + 1 bytes, which ReadWordList refuses as
  // TooLarge.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    list.status = WordListStatus::Unreadable;
    return list;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ReadWordList(bytes);
}

int32_t FillWordCount(const WordList& list) {
  return static_cast<int32_t>(std::count_if(list.entries.begin(), list.entries.end(), [](const WordListEntry& e) {
    return static_cast<int>(e.word.size()) >= kMinSlotLength && static_cast<int>(e.word.size()) <= kMaxSlotLength;
  }));
}

void LoadWordListDictionary(Dictionary& dictionary, const WordList& list) {
  // The table is sized to what it holds, as the built-in text's load sizes it.
  const size_t count = std::min<size_t>(list.entries.size(), kDictionaryCapacity);
  // Reader already keeps entries within kDictionaryCapacity. The min bounds a list filled some
  // other way.
  dictionary.entries.assign(count, DictionaryEntry{});
  for (size_t i = 0; i < count; ++i) {
    DictionaryEntry& entry = dictionary.entries[i];
    entry.word = list.entries[i].word;
    entry.length = static_cast<int32_t>(entry.word.size());
    entry.clue = list.entries[i].clue;
  }
  dictionary.DictionaryCount = static_cast<int32_t>(count);
  // Lines are refused by the list itself, so the dictionary reports none dropped.
  dictionary.droppedLines = 0;
}

namespace {

// The first code point of UTF-8 text; 0 when it is not well formed.
char32_t FirstCodePoint(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  // Continuation bytes are not checked. For example, lead 0xD0 gives mask 0x3F >> 1 = 0x1F and
  // code 0x10, and a following 0x81 makes (0x10 << 6) | 0x01 = 0x401.
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || static_cast<int>(utf8.size()) < length) return 0;
  char32_t code = lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return code;
}

// What kind of character keeps a word out, so that a person sees at once
// that a Latin C or E was typed for a Russian С or Е.
std::string NameCharacter(const std::string& utf8) {
  const char32_t c = FirstCodePoint(utf8);
  const std::string quoted = "«" + utf8 + "»";
  if (c == U' ') return "пробел";
  if (c == U'-') return "дефис";
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return "латинская буква " + quoted;
  if (c >= U'0' && c <= U'9') return "цифра " + quoted;
  // Cyrillic letters outside А–Я, which upper-casing and Ё → Е did not bring into range.
  if (c >= 0x400 && c <= 0x4FF) return "нерусская буква " + quoted;
  // A character Windows-1251 lacks reached the word as the replacement character.
  if (c == 0xFFFD) return "знак не из русского алфавита";
  return "знак " + quoted;
}

}  // namespace

std::string DescribeRefusal(const RefusedLine& refused) {
  std::string text = "строка " + std::to_string(refused.line) + ": ";
  // Every enumerator returns. The final line is reached only for a value outside the enumeration.
  switch (refused.reason) {
    case RefusalReason::NoClue:
      return text + Quoted(refused.word) + " — нет подсказки (нужно «СЛОВО - подсказка»)";
    case RefusalReason::NoWord:
      return text + "нет слова перед подсказкой";
    case RefusalReason::NotRussian:
      return text + Quoted(refused.word) + " — в слове " + NameCharacter(refused.character) +
             ", а допускаются только русские буквы";
    case RefusalReason::TooShort:
      // The 2 and 20 in these texts repeat kMinListWordLength and kMaxListWordLength, so changing
      // either constant means changing the text too.
      return text + Quoted(refused.word) + " — слово короче 2 букв";
    case RefusalReason::TooLong:
      return text + Quoted(refused.word) + " — слово длиннее 20 букв";
    case RefusalReason::Repeated:
      return text + Quoted(refused.word) + " — это слово уже есть в строке " + std::to_string(refused.earlierLine);
    case RefusalReason::TooManyWords:
      return text + Quoted(refused.word) + " — в списке уже " + std::to_string(kDictionaryCapacity) + " слов";
  }
  return text;
}

std::string DescribeWordList(const WordList& list) {
  switch (list.status) {
    case WordListStatus::TooLarge:
      return "Файл слишком велик для списка слов (" + std::to_string(list.fileBytes) + " байт, допускается не более " +
             std::to_string(kMaxWordListBytes / 1024) + " КБ); он не прочитан.\n";
    case WordListStatus::Unreadable:
      return "Файл списка слов не удалось открыть или прочитать.\n";
    case WordListStatus::Read:
      break;
  }
  const std::string text = "Взято слов: " + std::to_string(list.entries.size()) + ".";
  if (list.refusedCount == 0) return text + "\n";
  return text + " Не взято строк: " + std::to_string(list.refusedCount) + ":\n" + DescribeRefusals(list, "  ");
}

std::string DescribeRefusals(const WordList& list, const std::string& indent) {
  std::string text;
  for (const RefusedLine& refused : list.refused) text += indent + DescribeRefusal(refused) + "\n";
  // For example, 25 refused with 20 kept adds "… и ещё 5.".
  if (list.refusedCount > static_cast<int32_t>(list.refused.size())) {
    text += indent + "… и ещё " + std::to_string(list.refusedCount - static_cast<int32_t>(list.refused.size())) + ".\n";
  }
  return text;
}

}  // namespace zoreslov
