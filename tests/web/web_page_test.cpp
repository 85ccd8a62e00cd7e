#include "web/web_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

//   ЗЕБРА
//   .   Р
//   .   БАЗАР
//   .   У
//   .   З
std::unique_ptr<CrosswordState> Zoo() {
  return testing::MakeCrossword({{"ЗЕБРА", 2, 3, true, "Полосатая лошадь"},
                                 {"АРБУЗ", 6, 3, false, "Ягода с полосами"},
                                 {"БАЗАР", 6, 5, true, "Рынок"}});
}

// Every way a browser could show the answer from the file's text.
std::vector<std::string> Spellings(const std::string& wordUtf8) {
  std::vector<std::string> spellings{wordUtf8, Cp1251ToUtf8(UpperCp1251(Utf8ToCp1251(wordUtf8)))};
  std::string lower;
  for (const char c : Utf8ToCp1251(wordUtf8)) {
    // Windows-1251 capitals А–Я are 0xC0–0xDF, their small letters 0xE0–0xFF.
    lower += (uint8_t(c) >= 0xC0 && uint8_t(c) <= 0xDF) ? char(c + 0x20) : c;
  }
  spellings.push_back(Cp1251ToUtf8(lower));
  std::string js, entities;
  char buffer[16];
  for (const char c : Utf8ToCp1251(wordUtf8)) {
    const unsigned code = 0x410 + (uint8_t(c) - 0xC0);  // А–Я only in these words
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    js += buffer;
    std::snprintf(buffer, sizeof buffer, "&#%u;", code);
    entities += buffer;
  }
  spellings.push_back(js);
  spellings.push_back(entities);
  return spellings;
}

TEST(WebPage, HoldsNoAnswerAsText) {
  auto state = Zoo();
  // The solver's own letters are not part of a page made to share.
  for (int c = 0; c < kStoredCells; ++c) state->EnteredLetters[c] = state->CellLetters[c];
  const std::string page = ComposeWebPage(*state);
  for (const char* word : {"ЗЕБРА", "АРБУЗ", "БАЗАР"}) {
    for (const std::string& spelling : Spellings(word)) {
      EXPECT_EQ(page.find(spelling), std::string::npos) << spelling;
    }
  }
  // Nor any letter of them, one to a square: no Cyrillic capital appears in
  // the grid's markup, where the squares stand.
  const size_t gridStart = page.find("<div id=\"grid\"");
  const size_t gridEnd = page.find("</div>\n<input", gridStart);
  ASSERT_NE(gridStart, std::string::npos);
  ASSERT_NE(gridEnd, std::string::npos);
  for (const char* letter : {"З", "Е", "Б", "Р", "А", "У"}) {
    EXPECT_EQ(page.substr(gridStart, gridEnd - gridStart).find(letter), std::string::npos) << letter;
  }
  // The clues are there, for the solver to read.
  EXPECT_NE(page.find("Полосатая лошадь"), std::string::npos);
  EXPECT_NE(page.find("Ягода с полосами"), std::string::npos);
}

TEST(WebPage, TheSameCrosswordGivesTheSameBytes) {
  auto first = Zoo();
  auto second = Zoo();
  // What the solver did with the crossword does not change its page.
  second->EnteredLetters[2 * 20 + 3] = Utf8ToCp1251("Ж");
  second->ClueLines[1] = "stale";
  EXPECT_EQ(ComposeWebPage(*first), ComposeWebPage(*second));

  // Another answer in the same squares under the same clues is another crossword.
  auto other = testing::MakeCrossword({{"ЗЕБРА", 2, 3, true, "Полосатая лошадь"},
                                       {"АРБУЗ", 6, 3, false, "Ягода с полосами"},
                                       {"БАРАН", 6, 5, true, "Рынок"}});
  EXPECT_NE(ComposeWebPage(*first), ComposeWebPage(*other));
}

// A clue comes from any word list: it is shown as text, never run as markup.
TEST(WebPage, ShowsClueMarkupAsText) {
  auto state = testing::MakeCrossword({{"ДОМ", 0, 0, true, "</script><script>alert(\"x\")</script> & <b>"}});
  const std::string page = ComposeWebPage(*state);
  EXPECT_EQ(page.find("alert(\"x\")"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("&lt;/script&gt;&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &lt;b&gt;"),
            std::string::npos);
}

// The crossword's own title heads the page and names the browser's tab, as
// text; without one the page says what it is.
TEST(WebPage, ShowsTheCrosswordsOwnTitle) {
  auto state = Zoo();
  EXPECT_NE(ComposeWebPage(*state).find("<h1>Кроссворд из 3 слов</h1>"), std::string::npos);
  state->Title = Utf8ToCp1251("Зоопарк <и> рынок");
  const std::string page = ComposeWebPage(*state);
  EXPECT_NE(page.find("<title>Зоопарк &lt;и&gt; рынок — ЗОРЕСЛОВ</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Зоопарк &lt;и&gt; рынок</h1>"), std::string::npos);
  EXPECT_EQ(page.find("Кроссворд из 3 слов"), std::string::npos);
}

// The largest grid, 31 × 31: every square of every word is on the page.
TEST(WebPage, HoldsTheLargestGrid) {
  auto state = testing::MakeCrossword({{"АБВГДЕЖЗИКЛМНОПР", 0, 0, true, "Первое"},
                                       {"РБВГДЕЖЗИКЛМНОПС", 15, 0, false, "Второе"},
                                       {"СБВГДЕЖЗИКЛМНОПТ", 15, 15, true, "Третье"},
                                       {"ТБВГДЕЖЗИКЛМНОПУ", 30, 15, false, "Четвёртое"}},
                                      kMaxGridSize);
  const std::string page = ComposeWebPage(*state);
  EXPECT_NE(page.find("--cols:31;--rows:31"), std::string::npos);
  size_t squares = 0;
  for (size_t at = page.find("data-square="); at != std::string::npos; at = page.find("data-square=", at + 1)) {
    ++squares;
  }
  EXPECT_EQ(squares, 4u * 16 - 3);
}

// Nothing on the page can make the browser fetch anything.
TEST(WebPage, RefersToNothingOutside) {
  auto state = Zoo();
  const std::string page = ComposeWebPage(*state);
  for (const char* reference : {"http:", "https:", "ftp:", "src=", "url(", "@import", "@font-face", "fetch(",
                                "XMLHttpRequest", "WebSocket", "<link rel=\"stylesheet\""}) {
    EXPECT_EQ(page.find(reference), std::string::npos) << reference;
  }
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
}

// Both lists with the numbers of their words, in ascending order, and lengths.
TEST(WebPage, ListsTheCluesByDirection) {
  auto state = Zoo();
  const std::string page = ComposeWebPage(*state);
  const size_t across = page.find("По горизонтали</h2>");
  const size_t down = page.find("По вертикали</h2>");
  ASSERT_NE(across, std::string::npos);
  ASSERT_NE(down, std::string::npos);
  const auto position = [&](const std::string& text) { return page.find(text); };
  EXPECT_LT(across, position("1.</span> <span class=\"clue-text\">Полосатая лошадь</span> "
                             "<span class=\"clue-len\">(5 букв)</span>"));
  EXPECT_LT(position("Полосатая лошадь"), position("Рынок"));
  EXPECT_LT(position("Рынок"), down);
  EXPECT_LT(down, position("2.</span> <span class=\"clue-text\">Ягода с полосами"));
}

class WebPageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/zoreslov-web-test.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path m_folder;
};

TEST_F(WebPageFile, IsWrittenWhole) {
  const std::filesystem::path path = m_folder / "кроссворд.html";
  std::string message;
  ASSERT_TRUE(WriteWebPage("<p>первая</p>", path, message)) << message;
  ASSERT_TRUE(WriteWebPage("<p>вторая</p>", path, message)) << message;
  EXPECT_EQ(Read(path), "<p>вторая</p>");
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

TEST_F(WebPageFile, FailsWithTheReasonAndLeavesNothing) {
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  std::filesystem::create_directory(m_folder / "папка.html");
  for (const Case& c : {Case{m_folder / "нет" / "страница.html", "нет такой папки"},
                        Case{m_folder / "папка.html", "под этим именем уже есть папка"}}) {
    std::string message;
    EXPECT_FALSE(WriteWebPage("<p></p>", c.path, message));
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find(c.path.filename().string()), std::string::npos) << message;
  }
  // Only the folder made above: no temporary file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

}  // namespace
}  // namespace zoreslov
