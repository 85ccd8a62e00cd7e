/*
 * Checks the word list reader. It covers detection of Windows-1251, UTF-8 with and without a byte
 * order mark, and UTF-16 with one, as well as words normalised to capitals with Ё read as Е. It
 * also covers clues taken after the first separator, refusals with their 1-based line numbers, a
 * first-line title and the message DescribeWordList builds. Further tests check the cap on listed
 * refusals, clue truncation, loading the entries into a Dictionary, and the file size limit.
 * Entries come back as Windows-1251 and are converted to UTF-8 for comparison.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/cp1251.h"
#include "core/crossword_state.h"
#include "core/word_list.h"

namespace zoreslov {
namespace {

// Each case is one file's bytes and what the reader must make of it.
struct ReadCase {
  // This field also names the test instance, so it must be a valid gtest name: letters, digits and
  // underscores only.
  const char* name;
  std::string bytes;
  WordListEncoding encoding;
  std::vector<std::string> words;  // UTF-8, normalised
  std::vector<std::string> clues;  // UTF-8
  // Pairs of 1-based line number and reason, in the order the lines appear.
  std::vector<std::pair<int, RefusalReason>> refused;
};

// The source literals are UTF-8, so this converts them to the Windows-1251 bytes a file in that
// encoding would hold.
std::string Cp(const std::string& utf8) { return Utf8ToCp1251(utf8); }

// Builds UTF-16 little-endian bytes behind an FF FE byte order mark, low byte first; for example,
// U+0414 becomes 0x14, 0x04.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::vector<ReadCase> Cases() {
  using R = RefusalReason;
  using E = WordListEncoding;
  return {
      {"Cp1251DashCr", Cp("КОТ - Домашнее животное\rПЁС - Друг человека\r"), E::Windows1251, {"КОТ", "ПЕС"},
       {"Домашнее животное", "Друг человека"}, {}},
      {"Utf8LfLowerCaseAndYo", "ёж - Колючий зверёк\nмёд - Сладкий\n", E::Utf8, {"ЕЖ", "МЕД"},
       {"Колючий зверёк", "Сладкий"}, {}},
      {"Utf8WithMarkCrLf", "\xEF\xBB\xBF  Луна\t Спутник Земли \r\nМАРС;Красная планета", E::Utf8WithMark,
       {"ЛУНА", "МАРС"}, {"Спутник Земли", "Красная планета"}, {}},
      {"Utf16WithMark", Utf16Le(u"ДОМ - Жильё\r\nСАД - Деревья у дома\r\n"), E::Utf16, {"ДОМ", "САД"},
       {"Жильё", "Деревья у дома"}, {}},
      {"SeparatorsAndDashesInClues", "ЧАЙ - Напиток - горячий\nКОФЕ-Бодрящий напиток\nСОК — Выжатый из фруктов\n"
                                     "ЛЕС;Много деревьев - вместе\n", E::Utf8, {"ЧАЙ", "КОФЕ", "СОК", "ЛЕС"},
       {"Напиток - горячий", "Бодрящий напиток", "Выжатый из фруктов", "Много деревьев - вместе"}, {}},
      {"EmptyAndCommentLinesAreSkipped", "# мои слова\n\n   \nРЕКА - Течёт\n", E::Utf8, {"РЕКА"}, {"Течёт"}, {}},
      {"RefusalsCarryTheirLineNumbers",
       "ЖАР-ПТИЦА - Сказочная птица\n"   // 1 hyphen inside the word
       "НОВЫЙ ГОД - Праздник\n"           // 2 blank
       "КОТ2 - Цифра\n"                    // 3 digit
       "CAT - Латиница\n"                  // 4 Latin
       "ПРИВЕТ\n"                          // 5 no separator
       "ПОКА -   \n"                       // 6 no clue
       " - Подсказка без слова\n"         // 7 no word
       "Я - Буква\n"                       // 8 one letter
       "ЭЛЕКТРОКАРДИОГРАФИЯМИ - Двадцать одна\n"  // 9 21 letters
       "кот - Повтор\n"                    // 10 taken: line 3 was refused
       "КОТ - Ещё раз\n"                   // 11 repeats line 10
       "ЭЛЕКТРОКАРДИОГРАФИЯМ - Двадцать\n",  // 12 taken: 20 letters
       E::Utf8, {"КОТ", "ЭЛЕКТРОКАРДИОГРАФИЯМ"}, {"Повтор", "Двадцать"},
       {{1, R::NotRussian}, {2, R::NotRussian}, {3, R::NotRussian}, {4, R::NotRussian}, {5, R::NoClue},
        {6, R::NoClue}, {7, R::NoWord}, {8, R::TooShort}, {9, R::TooLong}, {11, R::Repeated}}},
      {"Utf8LettersOutsideTheCodePageAreRefused", "ÇAY - Турецкий чай\nЧАЙ - Напиток\n", E::Utf8, {"ЧАЙ"},
       {"Напиток"}, {{1, R::NotRussian}}},
      {"InvalidUtf8IsReadAsCp1251", std::string("\xC4\xCE\xCC - ") + "\xC6\xE8\xEB\xFC\xB8", E::Windows1251, {"ДОМ"},
       {"Жильё"}, {}},
  };
}

class WordListRead : public testing::TestWithParam<ReadCase> {};

TEST_P(WordListRead, TakesNormalisedWordsAndRefusesBadLinesWithTheirNumbers) {
  const ReadCase& c = GetParam();
  const WordList list = ReadWordList(c.bytes);
  // The other fields are only checked for a list that was read, so the case stops here otherwise.
  ASSERT_EQ(list.status, WordListStatus::Read);
  EXPECT_EQ(list.encoding, c.encoding);
  std::vector<std::string> words, clues;
  for (const WordListEntry& e : list.entries) {
    words.push_back(Cp1251ToUtf8(e.word));
    clues.push_back(Cp1251ToUtf8(e.clue));
  }
  EXPECT_EQ(words, c.words);
  EXPECT_EQ(clues, c.clues);
  std::vector<std::pair<int, RefusalReason>> refused;
  // Only the listed refusals are compared here; refusedCount counts all of them, and in these
  // cases the two agree because each case stays under the listing cap.
  for (const RefusedLine& r : list.refused) refused.emplace_back(r.line, r.reason);
  EXPECT_EQ(refused, c.refused);
  EXPECT_EQ(list.refusedCount, static_cast<int>(c.refused.size()));
}

// The third argument names each instance after its ReadCase::name.
INSTANTIATE_TEST_SUITE_P(Cases, WordListRead, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A first line "# Заголовок: …" names the crossword (any letter case, in any
// encoding of the list); elsewhere it is a comment like any other, and the
// words are read as without it.
TEST(WordListRead, AFirstLineTitleNamesTheCrossword) {
  // A title is taken only from the first line, with the keyword matched in any letter case. Blanks
  // around the title are trimmed and the result is cut to kMaxTitleBytes, so the 200 x's come back
  // as kMaxTitleBytes of them.
  const struct {
    std::string bytes;
    std::string title;  // UTF-8
  } cases[] = {
      {"# Заголовок: Птицы нашего леса\nСОВА - Ночная птица\n", "Птицы нашего леса"},
      {"\xEF\xBB\xBF#заголовок:   Зима  \r\nСОВА - Ночная птица\r\n", "Зима"},
      {Cp("#  ЗАГОЛОВОК:Весна\rСОВА - Ночная птица\r"), "Весна"},
      {Utf16Le(u"# Заголовок: Лето\r\nСОВА - Ночная птица\r\n"), "Лето"},
      {"\n# Заголовок: не на первой строке\nСОВА - Ночная птица\n", ""},
      {"# Мои слова\nСОВА - Ночная птица\n", ""},
      {"СОВА - Ночная птица\n# Заголовок: в конце\n", ""},
      {"# Заголовок: " + std::string(200, 'x') + "\nСОВА - Ночная птица\n", std::string(kMaxTitleBytes, 'x')},
  };
  for (const auto& c : cases) {
    // Failures are labelled with the case's first 40 bytes, which may cut a multi-byte character.
    SCOPED_TRACE(c.bytes.substr(0, 40));
    const WordList list = ReadWordList(c.bytes);
    EXPECT_EQ(Cp1251ToUtf8(list.title), c.title);
    // Every case holds exactly one word line, so a single entry and no refusals show that the
    // title or comment line is never read as a word.
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.refusedCount, 0);
  }
}

TEST(WordListRead, TheMessageNamesTheLineTheWordAndTheReason) {
  const WordList list = ReadWordList(
      "КОТ - Зверь\nЖАР-ПТИЦА - Птица\nНОВЫЙ ГОД - Праздник\nКОТ - Опять\nПРИВЕТ\nЕЖE - Латинская\nКОТ2 - Цифра\n"
      "ÇAY - Чай\nСІЛЬ - Соль\nМИР! - Знак\n");
  const std::string text = DescribeWordList(list);
  EXPECT_NE(text.find("Взято слов: 1."), std::string::npos) << text;
  EXPECT_NE(text.find("Не взято строк: 9"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 2: «ЖАР-ПТИЦА» — в слове дефис, а допускаются только русские буквы"), std::string::npos)
      << text;
  EXPECT_NE(text.find("строка 3: «НОВЫЙ ГОД» — в слове пробел"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 6: «ЕЖE» — в слове латинская буква «E»"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 7: «КОТ2» — в слове цифра «2»"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 8: «�AY» — в слове знак не из русского алфавита,"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 9: «СІЛЬ» — в слове нерусская буква «І»"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 10: «МИР!» — в слове знак «!»"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 4: «КОТ» — это слово уже есть в строке 1"), std::string::npos) << text;
  EXPECT_NE(text.find("строка 5: «ПРИВЕТ» — нет подсказки"), std::string::npos) << text;
}

TEST(WordListRead, ListsTheFirstTwentyRefusalsAndCountsTheRest) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "BAD - латиница\n";
  text += "ХОРОШО - Последняя строка\n";
  const WordList list = ReadWordList(text);
  // Thirty refused lines come before the one good line, which still has to be read.
  ASSERT_EQ(list.entries.size(), 1u);  // one bad line never hides the rest
  // Entries keep their source line, here 31.
  EXPECT_EQ(list.entries[0].line, 31);
  EXPECT_EQ(list.refusedCount, 30);
  ASSERT_EQ(list.refused.size(), static_cast<size_t>(kListedRefusals));
  EXPECT_EQ(list.refused.back().line, 20);
  // All 30 lines are refused but only kListedRefusals are listed, so the tail reports 30 − 20 = 10
  // more.
  EXPECT_NE(DescribeWordList(list).find("… и ещё 10."), std::string::npos);
}

TEST(WordListRead, ALongClueIsCutAt1000BytesAndTheDictionaryTableTakesTheEntries) {
  const WordList list = ReadWordList(Cp("ДОМ - ") + std::string(1500, 'x') + "\n" + Cp("САД - Деревья"));
  ASSERT_EQ(list.entries.size(), 2u);
  // The blank after the dash takes one of the kMaxClueBytes bytes before it is trimmed, so 1500
  // x's come back as kMaxClueBytes − 1.
  EXPECT_EQ(list.entries[0].clue.size(), kMaxClueBytes - 1);  // the blank after the dash counts
  auto dictionary = std::make_unique<Dictionary>();
  // A three-entry table is loaded first so that the size check below shows the list replaces the
  // old entries instead of adding to them.
  LoadDictionary(*dictionary, Cp("СТАРОЕ - Было\nЕЩЁ - Было\nТРИ - Было"));
  LoadWordListDictionary(*dictionary, list);
  EXPECT_EQ(dictionary->DictionaryCount, 2);
  // Index 1 holds САД, the list's second line, so the dictionary keeps the list's order.
  EXPECT_EQ(Cp1251ToUtf8(dictionary->entries[1].word), "САД");
  EXPECT_EQ(dictionary->entries[1].length, 3);
  EXPECT_EQ(Cp1251ToUtf8(dictionary->entries[1].clue), "Деревья");
  EXPECT_EQ(dictionary->entries.size(), 2u);  // nothing of the old table is left behind
}

TEST(WordListFile, AFileOverTheLimitIsRefusedUnreadAndTheFileIsLeftAlone) {
  // The process id in the name keeps parallel runs from sharing the directory.
  const auto dir = std::filesystem::temp_directory_path() / ("zoreslov-list-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto big = dir / "big.txt";
  {
    std::ofstream out(big, std::ios::binary);
    const std::string line = Cp("СЛОВО - Подсказка\r\n");
    // Because the loop tests written <= kMaxWordListBytes before each write, it keeps writing
    // until the total passes the limit, so the file always ends strictly larger than
    // kMaxWordListBytes.
    for (size_t written = 0; written <= kMaxWordListBytes; written += line.size()) out << line;
  }
  // The timestamp is read before ReadWordListFile runs so the test can show the oversized file was
  // not written to.
  const auto before = std::filesystem::last_write_time(big);
  const WordList tooLarge = ReadWordListFile(big);
  EXPECT_EQ(tooLarge.status, WordListStatus::TooLarge);
  EXPECT_TRUE(tooLarge.entries.empty());
  EXPECT_NE(DescribeWordList(tooLarge).find("слишком велик"), std::string::npos);
  EXPECT_EQ(std::filesystem::last_write_time(big), before);

  const auto small = dir / "small.txt";
  { std::ofstream(small, std::ios::binary) << Cp("ДОМ - Жильё\r\n"); }
  const WordList read = ReadWordListFile(small);
  EXPECT_EQ(read.status, WordListStatus::Read);
  EXPECT_EQ(read.entries.size(), 1u);

  // Both a missing path and a directory give Unreadable, not TooLarge or Read.
  EXPECT_EQ(ReadWordListFile(dir / "missing.txt").status, WordListStatus::Unreadable);
  EXPECT_EQ(ReadWordListFile(dir).status, WordListStatus::Unreadable);
  // Only EXPECT checks come before this line, so a failure in them does not skip the cleanup.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zoreslov
