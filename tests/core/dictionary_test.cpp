/*
 * Feeds dictionary texts, written here in UTF-8 and converted to CP1251, to LoadDictionary and
 * checks the entries it keeps: how each line splits into word and clue, the line ends, the limit
 * on clue length, the limit on capacity, and that a reload replaces whatever an earlier load left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/cp1251.h"
#include "core/dictionary.h"

namespace zoreslov {
namespace {

std::unique_ptr<Dictionary> Load(const std::string& utf8Text) {
  auto d = std::make_unique<Dictionary>();
  LoadDictionary(*d, Utf8ToCp1251(utf8Text));
  return d;
}

std::string Word(const Dictionary& d, int i) { return Cp1251ToUtf8(d.entries[i].word); }
std::string Clue(const Dictionary& d, int i) { return Cp1251ToUtf8(d.entries[i].clue); }

TEST(LoadDictionary, SplitsAtTheFirstDashAndKeepsLineIndexes) {
  auto d = Load("КОТ - Домашнее животное\rбез тире\rЧАЙ - Напиток - горячий\r- Пустое слово\rДОМ -\v Жильё  \r");
  ASSERT_EQ(d->DictionaryCount, 5);
  EXPECT_EQ(Word(*d, 0), "КОТ");
  EXPECT_EQ(d->entries[0].length, 3);
  EXPECT_EQ(Clue(*d, 0), "Домашнее животное");
  EXPECT_EQ(d->entries[1].length, 0);  // no dash: an empty entry at its own index
  EXPECT_TRUE(d->entries[1].word.empty() && d->entries[1].clue.empty());
  EXPECT_EQ(Clue(*d, 2), "Напиток - горячий");
  EXPECT_EQ(d->entries[3].length, 0);
  EXPECT_EQ(Clue(*d, 3), "Пустое слово");
  EXPECT_EQ(Clue(*d, 4), "Жильё");  // the vertical tab is trimmed
  EXPECT_EQ(d->entries.size(), 5u);  // the table holds what the text has, no more
}

TEST(LoadDictionary, LineEndsCrLfAndCrLfGiveTheSameEntries) {
  const std::string lines[] = {"АБ - один", "ВГД - два", "", "ЕЖ - три"};
  for (const char* end : {"\r", "\n", "\r\n"}) {
    std::string text;
    for (const auto& l : lines) text += l + end;
    auto d = Load(text);
    EXPECT_EQ(d->DictionaryCount, 4) << "line end " << int(end[0]);
    EXPECT_EQ(Clue(*d, 1), "два");
    EXPECT_EQ(Word(*d, 3), "ЕЖ");
    // The same text without its final line end still gives four entries.
    auto unterminated = Load(text.substr(0, text.size() - std::string(end).size()));
    EXPECT_EQ(unterminated->DictionaryCount, 4);
  }
  EXPECT_EQ(Load("")->DictionaryCount, 0);
  // An empty text has no lines, but a lone line end makes one empty line.
  EXPECT_EQ(Load("\r")->DictionaryCount, 1);
}

TEST(LoadDictionary, CutsTheClueAt1000BytesBeforeTrimming) {
  const std::string clue(1200, 'x');
  auto d = std::make_unique<Dictionary>();
  LoadDictionary(*d, "AB -" + clue);
  EXPECT_EQ(d->entries[0].clue.size(), 1000u);
  // The blank after the dash counts towards the 1000.
  LoadDictionary(*d, "AB - " + clue + "\r");
  // After the dash come a blank and 1200 bytes; the first 1000 are the blank and 999 x, and
  // trimming then drops the blank.
  EXPECT_EQ(d->entries[0].clue.size(), 999u);
  // Here the first 1000 bytes are the blank, 998 y and one of the three blanks, so trimming leaves
  // just the y's and "tail" never reaches the clue.
  LoadDictionary(*d, "AB - " + std::string(998, 'y') + "   tail");
  EXPECT_EQ(d->entries[0].clue, std::string(998, 'y'));
}

TEST(LoadDictionary, LinesBeyondTheCapacityAreDroppedAndCounted) {
  std::string text;
  for (int i = 0; i < kDictionaryCapacity + 3; ++i) text += "AB - c\r";
  auto d = std::make_unique<Dictionary>();
  LoadDictionary(*d, text);
  EXPECT_EQ(d->DictionaryCount, kDictionaryCapacity);
  EXPECT_EQ(d->droppedLines, 3);
  EXPECT_EQ(d->entries.size(), static_cast<size_t>(kDictionaryCapacity));
  // A second, shorter load leaves no stale entries behind.
  LoadDictionary(*d, "CD - x");
  EXPECT_EQ(d->DictionaryCount, 1);
  EXPECT_EQ(d->droppedLines, 0);
  ASSERT_EQ(d->entries.size(), 1u);
  EXPECT_EQ(d->entries[0].word, "CD");
}

}  // namespace
}  // namespace zoreslov
