#include "render/printed_page.h"

#include <gtest/gtest.h>

#include <string>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "tests/render/picture_probe.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

std::unique_ptr<CrosswordState> ThreeWords() {
  return MakeCrossword({{"ПРОГУЛ", 5, 3, true, "неявка"}, {"ПАРОХОД", 5, 3, false, "судно"},
                        {"ЛОПАТКА", 10, 3, false, "инструмент"}});
}

// Rows of the page (logical pixels) that hold dark pixels right of the text's
// left edge, below the picture.
std::vector<int> DarkRows(const QImage& page, int fromRow) {
  const QSizeF size = page.deviceIndependentSize();
  std::vector<int> rows;
  for (int y = fromRow; y < int(size.height()); ++y) {
    if (DarkPixels(page, QRect(0, y, int(size.width()), 1)) > 0) rows.push_back(y);
  }
  return rows;
}

bool HasRowIn(const std::vector<int>& rows, int from, int to) {
  for (int y : rows) {
    if (y >= from && y < to) return true;
  }
  return false;
}

TEST(PrintedPage, PictureAtTheTopCentredAndTextFrom314) {
  auto state = ThreeWords();
  const QImage picture = DrawCrossword(*state, 0);
  ASSERT_EQ(picture.size(), QSize(249, 254));
  const QImage page = ComposePrintedPage(picture, {Utf8ToCp1251("По горизонтали:")});
  ASSERT_EQ(page.size(), QSize(498, 1270));
  EXPECT_EQ(page.copy(124, 0, 249, 254), picture);
  EXPECT_EQ(PixelsOf(page, QRect(0, 0, 124, 254), kWhite), 124 * 254);

  const std::vector<int> rows = DarkRows(page, 254);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 314);
  EXPECT_LT(rows.back(), 314 + 30);
  EXPECT_EQ(DarkPixels(page, QRect(0, 254, 50, 1270 - 254)), 0) << "text starts at x = 50";
}

TEST(PrintedPage, ComposedAtAScaleKeepsTheLayoutAndRedrawsThePicture) {
  auto state = ThreeWords();
  ComposeClueLines(*state);
  const std::vector<Bytes> list = ComposePrintList(*state);
  const QImage plain = ComposeCrosswordPage(*state, 0, list, 1);
  const QImage sharp = ComposeCrosswordPage(*state, 0, list, 4);
  ASSERT_EQ(sharp.size(), QSize(4 * 498, 4 * 1270));
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(498, 1270));

  QImage picture = DrawCrossword(*state, 0, 4.0);
  picture.setDevicePixelRatio(1.0);
  EXPECT_EQ(sharp.copy(4 * 124, 0, 4 * 249, 4 * 254), picture);

  // The same text bands at both scales.
  const std::vector<int> rowsPlain = DarkRows(plain, 254);
  const std::vector<int> rowsSharp = DarkRows(sharp, 254);
  for (int line = 0; line < 9; ++line) {
    const int top = 314 + 30 * line;
    EXPECT_EQ(HasRowIn(rowsPlain, top, top + 30), HasRowIn(rowsSharp, top, top + 30)) << line;
  }
  EXPECT_FALSE(HasRowIn(rowsPlain, 314 + 30, 314 + 60)) << "the empty second line";
  EXPECT_TRUE(HasRowIn(rowsPlain, 314 + 60, 314 + 90));
  EXPECT_FALSE(HasRowIn(rowsPlain, 314 + 30 * 9, 1270));
}

TEST(PrintedPage, LongLineBreaksOnceAndLinesBelowThePageAreLost) {
  auto state = ThreeWords();
  const QImage picture = DrawCrossword(*state, 0);
  const Bytes longLine = Utf8ToCp1251(
      "1. очень длинная подсказка про грубую ткань, из которой шьют мешки и на которой пишут картины (5 букв);");
  const QImage page = ComposePrintedPage(picture, {longLine, Bytes(400, 'W')});
  const std::vector<int> rows = DarkRows(page, 254);
  EXPECT_TRUE(HasRowIn(rows, 314, 344));
  EXPECT_TRUE(HasRowIn(rows, 344, 374)) << "the rest of the broken line";
  EXPECT_TRUE(HasRowIn(rows, 374, 404)) << "a line without blanks, written whole";
  EXPECT_GT(DarkPixels(page, QRect(490, 374, 8, 30)), 0) << "and cut at the page's right edge";

  // Many lines under a small picture: they run to the page's bottom edge.
  auto small = MakeCrossword({{"КОТ", 3, 3, false, "зверь"}});
  const QImage smallPicture = DrawCrossword(*small, 0);
  ASSERT_EQ(smallPicture.size(), QSize(49, 114));
  const QImage crowded = ComposePrintedPage(smallPicture, std::vector<Bytes>(60, Bytes(1, 'W')));
  ASSERT_EQ(crowded.size(), QSize(98, 570));
  EXPECT_TRUE(HasRowIn(DarkRows(crowded, 114), 540, 570));
}

struct WrapCase {
  const char* name;
  std::string line;
  std::vector<Bytes> pieces;
};

class WrapPageLineTable : public ::testing::TestWithParam<WrapCase> {};

// Every character is 10 pixels wide and the page 300 wide: a line is broken
// above 25 characters; a first part may hold at most 19 (190 + 50 < 250).
TEST_P(WrapPageLineTable, BreaksAsTheRuleSays) {
  const auto width = [](std::string_view text) { return int(text.size()) * 10; };
  EXPECT_EQ(WrapPageLine(GetParam().line, 300, width), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapPageLineTable,
    ::testing::Values(
        WrapCase{"Fits", "short line", {"short line"}},
        WrapCase{"ExactlyFits", std::string(25, 'a'), {std::string(25, 'a')}},
        WrapCase{"Trimmed", "  \t padded \r", {"padded"}},
        WrapCase{"Empty", "", {""}},
        WrapCase{"LastBlankThatFits", "abcd efghij klmnop qrstu vwxyz", {"abcd efghij klmnop ", "qrstu vwxyz"}},
        WrapCase{"BlankAtPositionSix", "abcde fghijklmnopqrstuvwxyz", {"abcde ", "fghijklmnopqrstuvwxyz"}},
        WrapCase{"NoBlankFromPositionSix", "abcd efghijklmnopqrstuvwxyz", {"abcd efghijklmnopqrstuvwxyz"}},
        WrapCase{"OneBreakOnly", std::string(18, 'a') + " " + std::string(40, 'b') + " c",
                 {std::string(18, 'a') + " ", std::string(40, 'b') + " c"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(PrintScale, EnoughForThePrinterAndNeverHuge) {
  EXPECT_EQ(PrintScale(QSize(249, 254)), 3);
  EXPECT_EQ(PrintScale(QSize(49, 114)), 4);
  EXPECT_EQ(PrintScale(QSize(809, 709)), 1);
  EXPECT_EQ(PrintScale(QSize(809, 44)), 2);
}

}  // namespace
}  // namespace zoreslov::testing
