/*
 * Tests how a printed crossword page is laid out: clue text is wrapped to a width, the picture and
 * the lines are placed on one or more pages, and a sheet is rendered to pixels. TenEach makes
 * every character 10 units wide, so each expected break and position can be worked out by counting
 * characters. A table of WrapCase values drives WrapPageText. The LayOutPage tests check the
 * picture's size and shrinking, the overflow of clues onto further pages and where headings fall,
 * and AllPieces checks the order and bounds of every placed line. The last test renders an A4
 * sheet at 100 dpi and probes its pixels with the picture_probe helpers.
 */
#include "render/printed_page.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "render/crossword_picture.h"
#include "tests/render/picture_probe.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

// Every character is 10 units wide.
double TenEach(std::string_view text) { return double(text.size()) * 10; }

// One wrapping case: name becomes the generated test's name, line is the input and pieces is the
// expected output.
struct WrapCase {
  const char* name;
  std::string line;
  std::vector<Bytes> pieces;
};

class WrapPageTextTable : public ::testing::TestWithParam<WrapCase> {};

// A piece may be 100 units, ten characters, wide (a blank it ends at aside).
TEST_P(WrapPageTextTable, BreaksAsOftenAsNeeded) {
  // At 10 units a character, a width of 100 allows ten characters.
  EXPECT_EQ(WrapPageText(GetParam().line, 100, TenEach), GetParam().pieces);
}

// "abcd efghi " is eleven characters, but its trailing blank is not counted, so it fits. A word
// longer than ten characters is cut every ten, giving "cdefghijkl" and then "mnopqrstuv ". Empty
// input still yields one empty piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapPageTextTable,
    ::testing::Values(WrapCase{"Fits", "short line", {"short line"}},
                      WrapCase{"ExactlyFits", std::string(10, 'a'), {std::string(10, 'a')}},
                      WrapCase{"Trimmed", "  \t padded \r", {"padded"}},
                      WrapCase{"Empty", "", {""}},
                      WrapCase{"AtTheLastBlankThatFits", "abcd efghi klm", {"abcd efghi ", "klm"}},
                      WrapCase{"ManyTimes", "aaa bbb ccc ddd eee fff ggg hhh",
                               {"aaa bbb ", "ccc ddd ", "eee fff ", "ggg hhh"}},
                      WrapCase{"WordWiderThanTheLine", "ab cdefghijklmnopqrstuv w",
                               {"ab ", "cdefghijkl", "mnopqrstuv ", "w"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// All pieces of a layout in order, and a check that none leaves its page.
std::vector<Bytes> AllPieces(const PageLayout& layout, QSizeF area) {
  std::vector<Bytes> pieces;
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    // On the first page, lines must start below the picture. On later pages -1 lets the first line
    // sit at top 0.
    double previous = p == 0 ? layout.picture.bottom() : -1;
    for (const PageLine& line : layout.pages[p]) {
      EXPECT_GT(line.top, previous) << "page " << p;
      // A line's bottom edge, top plus line height, must stay inside the area.
      EXPECT_LE(line.top + layout.lineHeight, area.height()) << "page " << p << " line " << line.text;
      // The width is checked with blanks trimmed, since a piece may end with the blank it broke
      // at.
      EXPECT_LE(TenEach(TrimBytes(line.text)), area.width()) << line.text;
      previous = line.top;
      pieces.push_back(line.text);
    }
  }
  return pieces;
}

std::vector<Bytes> Numbered(int count, const char* text) {
  std::vector<Bytes> lines;
  // Gives "1. x", "2. x" and so on, each a distinct line.
  for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i) + ". " + text);
  return lines;
}

TEST(PageLayout, PictureTakesThePageWidthWhenItLeavesRoom) {
  const QSizeF area(1000, 2000);
  // The 100 × 50 picture scaled to the full width of 1000 is 500 high, below the cap of 0.6 × 2000
  // = 1200.
  const PageLayout layout = LayOutPage(area, QSizeF(100, 50), Numbered(3, "x"), TenEach, 20);
  EXPECT_EQ(layout.picture, QRectF(0, 0, 1000, 500));
  ASSERT_EQ(layout.pages.size(), 1u);
  // Picture bottom 500 plus one line height of 20.
  EXPECT_EQ(layout.pages[0].front().top, 520) << "one line's gap under the picture";
}

TEST(PageLayout, ATallPictureTakesAtMostSixTenthsOfTheHeightCentred) {
  const PageLayout layout = LayOutPage(QSizeF(1000, 1000), QSizeF(100, 300), {"x"}, TenEach, 20);
  // At full width the picture would be 3000 high, so it is capped at 0.6 × 1000 = 600. Keeping the
  // 1:3 ratio makes it 200 wide, and centring puts its left edge at (1000 − 200) / 2 = 400.
  EXPECT_EQ(layout.picture, QRectF(400, 0, 200, 600));
}

TEST(PageLayout, PictureShrinksALittleToKeepTheCluesOnOnePage) {
  const QSizeF area(1000, 1000);
  // 40 lines of 10 units and a gap: 410 units of text; the largest picture
  // (600 high) leaves 400, so it shrinks to 590.
  const std::vector<Bytes> lines = Numbered(40, "x");
  const PageLayout layout = LayOutPage(area, QSizeF(100, 100), lines, TenEach, 10);
  EXPECT_DOUBLE_EQ(layout.picture.height(), 590);
  ASSERT_EQ(layout.pages.size(), 1u);
  EXPECT_EQ(AllPieces(layout, area), lines);
}

TEST(PageLayout, CluesThatDoNotFitGoOnToAFurtherPageWithNothingLost) {
  const QSizeF area(300, 1000);
  std::vector<Bytes> lines = {"По горизонтали:", ""};
  // Sixty clues of over fifty characters each, wrapped at 30 characters, far exceed one page.
  for (const Bytes& line : Numbered(60, "a clue that needs more than one line to be read whole")) lines.push_back(line);
  const PageLayout layout = LayOutPage(area, QSizeF(100, 100), lines, TenEach, 20);
  // A square 100 × 100 picture at width 300 stays 300 × 300.
  EXPECT_DOUBLE_EQ(layout.picture.width(), 300) << "no shrinking when the clues need a second page anyway";
  ASSERT_GE(layout.pages.size(), 2u);
  EXPECT_EQ(layout.pages[1].front().top, 0);

  std::vector<Bytes> expected;
  for (const Bytes& line : lines) {
    // The expected order is every input line wrapped at the area width, piece by piece.
    for (const Bytes& piece : WrapPageText(line, 300, TenEach)) expected.push_back(piece);
  }
  EXPECT_EQ(AllPieces(layout, area), expected);
}

// A heading at the foot of a page would stand alone there: it goes on to
// the next page with the first clue under it.
TEST(PageLayout, AHeadingIsNeverLeftAloneAtTheFootOfAPage) {
  // Headings are given in the CP1251 encoding the page text uses, so the layout can recognise them
  // as headings.
  const Bytes across = Utf8ToCp1251(kAcrossHeadingUtf8), down = Utf8ToCp1251(kDownHeadingUtf8);
  std::vector<Bytes> lines = {across, ""};
  for (const Bytes& line : Numbered(5, "a")) lines.push_back(line);
  lines.insert(lines.end(), {"", down, ""});
  for (const Bytes& line : Numbered(3, "d")) lines.push_back(line);
  // Nine lines a page: the down heading would be the ninth.
  const QSizeF area(1000, 90);
  const PageLayout layout = LayOutPage(area, QSizeF(), lines, TenEach, 10);
  ASSERT_EQ(layout.pages.size(), 2u);
  // Page one ends at the blank before the down heading, so the heading moves.
  EXPECT_EQ(layout.pages[0].back().text, "");
  ASSERT_GE(layout.pages[1].size(), 3u);
  EXPECT_EQ(layout.pages[1][0].text, down);
  // The heading, its blank line and then the first down clue.
  EXPECT_EQ(layout.pages[1][2].text, "1. d");
  std::vector<Bytes> placed;
  for (const auto& page : layout.pages) {
    for (const PageLine& line : page) placed.push_back(line.text);
  }
  // Moving the heading adds no filler lines and drops none.
  EXPECT_EQ(placed, lines) << "nothing lost or added";
}

std::unique_ptr<CrosswordState> ThreeWords() {
  // ЛОПАТКА runs down from column 10, where ПРОГУЛ ends with Л.
  auto state = MakeCrossword({{"ПРОГУЛ", 5, 3, true, "неявка"}, {"ПАРОХОД", 5, 3, false, "судно"},
                              {"ЛОПАТКА", 10, 3, false, "инструмент"}});
  ComposeClueLines(*state);
  return state;
}

TEST(PrintedPage, TheSheetShowsThePictureAcrossTheTopAndTheTextBelow) {
  auto state = ThreeWords();
  state->EnteredLetters[5 * 20 + 3] = Utf8ToCp1251("П");
  const PageContent content{state.get(), 1, true, ComposePrintList(*state)};
  const QPageLayout a4 = StandardPageLayout();
  // Renders at 100 dots per inch.
  const std::vector<QImage> sheets = RenderPageImages(content, a4, 100);
  ASSERT_EQ(sheets.size(), 1u);
  const QImage& sheet = sheets.front();
  // The image covers the whole paper, margins included.
  EXPECT_EQ(sheet.size(), a4.fullRectPixels(100).size());

  const PageLayout layout =
      LayOutCrosswordPage(content, a4.paintRect(QPageLayout::Point).size() * kPageUnitsPerPoint);
  const QRect paint = a4.paintRectPixels(100);
  // Converts page units to pixels at 100 dpi.
  const double toPixels = 100 / kPageUnitsPerInch;
  const QRectF picture(paint.topLeft() + layout.picture.topLeft() * toPixels, layout.picture.size() * toPixels);
  // Six tenths of the printable height: the picture is as high as allowed.
  EXPECT_NEAR(picture.height(), 0.6 * paint.height(), 1.0);
  EXPECT_NEAR(picture.center().x(), paint.center().x(), 2.0);

  // Word 2 is selected: its second cell is yellow on the sheet; margins white.
  const QSize logical = CrosswordPictureSize(*state);
  const double scale = picture.width() / logical.width();
  // Column 5, row 4 is the second cell of ПАРОХОД, which runs down from row 3.
  const QPoint secondCell = CellInside(*state, 5, 4).center();
  const QPointF onSheet = picture.topLeft() + QPointF(secondCell) * scale;
  EXPECT_EQ(sheet.pixelColor(onSheet.toPoint()), kYellow);
  // The left margin strip holds no dark pixels.
  EXPECT_EQ(DarkPixels(sheet, QRect(0, 0, paint.left() - 1, sheet.height())), 0);
  // A 60-pixel band starting just under the picture holds dark pixels, which shows the clue text
  // is drawn there.
  EXPECT_GT(DarkPixels(sheet, QRect(paint.left(), int(picture.bottom()) + 5, paint.width(), 60)), 0);
}

}  // namespace
}  // namespace zoreslov::testing
