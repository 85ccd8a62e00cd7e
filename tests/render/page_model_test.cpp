#include "render/page_model.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "render/grid_painter.h"
#include "render/page_painter.h"
#include "tests/render/picture_probe.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

// A sheet painted on white paper of `size` page units.
QImage Paint(const PageSheet& sheet, QSizeF size, int dotsPerInch = 150) {
  const double scale = dotsPerInch / kPageUnitsPerInch;
  QImage image(int(size.width() * scale), int(size.height() * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  PageModel one;
  one.sheets = {sheet};
  QPainter painter(&image);
  PaintSheet(painter, one, 0, dotsPerInch);
  return image;
}

// A sheet with one grid in the newspaper's look: with or without its numbers and letters.
PageSheet GridSheet(GridModel grid, QPointF origin, double side, bool numbers, bool letters) {
  if (!numbers) {
    for (GridSquare& square : grid.squares) square.numbers.clear();
  }
  PageGrid page{std::move(grid), {origin, side, side}, {}};
  page.drawing.letters = letters;
  page.drawing.family = QFont("Arial");
  page.drawing.outlineWidth = 6;
  page.drawing.barWidth = 20;
  PageSheet sheet;
  sheet.grids.push_back(std::move(page));
  return sheet;
}

std::vector<QRectF> Squares(const PageSheet& sheet) {
  std::vector<QRectF> squares;
  for (const PageGrid& grid : sheet.grids) {
    for (const QRectF& rect : GridSquareRects(grid.model, grid.placement)) squares.push_back(rect);
  }
  return squares;
}

// ПАР and ОСА in one strip, РОТ against their lower edge, АРКА down through both.
std::unique_ptr<CrosswordState> SideBySide() {
  return MakeCrossword({{"ПАР", 4, 2, true, "Водяной"}, {"ОСА", 7, 2, true, "Насекомое"},
                        {"АРКА", 5, 2, false, "Свод"}, {"РОТ", 5, 3, true, "Уста"}});
}

TEST(PageGrid, BarsStandOnTheEdgesBetweenWordsAndAreDrawnThick) {
  const auto state = SideBySide();
  const double side = 200;
  const GridModel grid = BuildGridModel(*state);
  const GridPlacement placement{QPointF(100, 100), side, side};
  EXPECT_EQ(GridSquareRects(grid, placement).size(), 11u);
  const std::vector<QLineF> bars = GridBars(grid, placement);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0], QLineF(700, 100, 700, 300));  // ПАР | ОСА
  EXPECT_EQ(bars[1], QLineF(500, 300, 700, 300));  // Р of ПАР over О of РОТ
  EXPECT_EQ(bars[2], QLineF(700, 300, 900, 300));  // О of ОСА over Т of РОТ

  const QImage image = Paint(GridSheet(grid, QPointF(100, 100), side, false, false), QSizeF(1400, 1000), 300);
  // Dark pixels across an edge, at the middle of the row of squares.
  const auto darkAcross = [&](double x) {
    const double scale = 300 / kPageUnitsPerInch;
    int dark = 0;
    for (int dx = -16; dx <= 16; ++dx) dark += qGray(image.pixel(int(x * scale) + dx, int(200 * scale))) < 128;
    return dark;
  };
  const int thin = darkAcross(500);  // А | Р inside ПАР
  const int bar = darkAcross(700);   // Р | О between ПАР and ОСА
  EXPECT_GE(thin, 1);
  EXPECT_GE(bar, 2 * thin);
}

// A number never covers a letter: squares with one number or two (the
// widest, 19 and 20) and every capital letter, at square sizes 0.6, 1 and 2
// times 7 mm. The ink of the letters alone and of the numbers alone share
// no pixel, and the letters do not touch the squares' outlines.
class PageNumberAndLetter : public ::testing::TestWithParam<double> {};

TEST_P(PageNumberAndLetter, NeverOverlap) {
  const QString alphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  GridModel grid;
  grid.columns = 11;
  grid.rows = 3;
  for (int i = 0; i < int(alphabet.size()); ++i) {
    GridSquare square;
    square.column = i % grid.columns;
    square.row = i / grid.columns;
    square.letter = QString(alphabet[i]).toStdString();
    square.entered = square.letter;
    square.numbers = i % 2 == 0 ? std::vector<int>{19, 20} : std::vector<int>{18};
    grid.squares.push_back(square);
  }
  const double side = GetParam() * 7 * kPageUnitsPerMillimetre;
  const QPointF origin(side / 2, side / 2);
  const QSizeF size((grid.columns + 1) * side, (grid.rows + 1) * side);
  const QImage outlines = Paint(GridSheet(grid, origin, side, false, false), size);
  const std::vector<bool> letters = Differ(Paint(GridSheet(grid, origin, side, false, true), size), outlines);
  const std::vector<bool> numbers = Differ(Paint(GridSheet(grid, origin, side, true, false), size), outlines);
  const std::vector<bool> lines = Differ(outlines, Paint(PageSheet{}, size));
  int inked = 0, meetsNumber = 0, meetsOutline = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    inked += letters[i];
    meetsNumber += letters[i] && numbers[i];
    meetsOutline += letters[i] && lines[i];
  }
  EXPECT_GT(inked, int(alphabet.size()) * 20);
  EXPECT_EQ(meetsNumber, 0);
  EXPECT_EQ(meetsOutline, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, PageNumberAndLetter, ::testing::Values(0.6, 1.0, 2.0));

// Twenty words of nine letters with long clues, crossing nowhere: ten
// across in every other row, ten down in every other column beside them.
std::unique_ptr<CrosswordState> TwentyLongClues() {
  std::vector<PlacedWord> words;
  const std::string clue = "Длинное определение слова, которое не помещается в одну строку колонки";
  for (int i = 0; i < 10; ++i) words.push_back({"КОЛОКОЛЬЧ", 0, 2 * i, true, clue + " " + std::to_string(i)});
  for (int i = 0; i < 10; ++i) words.push_back({"ПАРОХОДИК", 10 + i, 2 * (i % 2), false, clue});
  auto state = MakeCrossword(words);
  ComposeClueLines(*state);
  return state;
}

QRectF InkBox(const PageText& text) {
  const QFontMetricsF metrics(text.font);
  return QRectF(text.origin.x(), text.origin.y() - metrics.ascent(), metrics.horizontalAdvance(text.text),
                metrics.ascent() + metrics.descent());
}

// Every piece of the page lies inside the printable area, no text on
// another text or on the grid, and every clue line is there in order.
void ExpectAWholePage(const PageModel& model, QSizeF area, const CrosswordState& state) {
  const QRectF inside(QPointF(-0.5, -0.5), area + QSizeF(1, 1));
  std::string clues;
  for (const PageSheet& sheet : model.sheets) {
    const std::vector<QRectF> squares = Squares(sheet);
    for (const QRectF& square : squares) EXPECT_TRUE(inside.contains(square));
    for (size_t i = 0; i < sheet.texts.size(); ++i) {
      const PageText& text = sheet.texts[i];
      const QRectF box = InkBox(text);
      EXPECT_TRUE(inside.contains(box)) << text.text.toStdString() << " at " << box.x() << "," << box.y() << " "
                                        << box.width() << "x" << box.height();
      if (text.role == PageTextRole::Clue) clues += " " + text.text.toStdString();
      for (const QRectF& square : squares) EXPECT_FALSE(box.intersects(square)) << text.text.toStdString();
      for (size_t j = i + 1; j < sheet.texts.size(); ++j) {
        EXPECT_FALSE(box.intersects(InkBox(sheet.texts[j]))) << text.text.toStdString() << " / "
                                                             << sheet.texts[j].text.toStdString();
      }
    }
  }
  // Every clue line, across before down and each list by number, as the
  // print list has them; a wrapped line comes back whole when its pieces
  // are joined by blanks.
  size_t from = 0;
  int found = 0;
  for (const Bytes& line : ComposePrintList(state)) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    const size_t at = clues.find(" " + Cp1251ToUtf8(line), from);
    EXPECT_NE(at, std::string::npos) << Cp1251ToUtf8(line);
    if (at == std::string::npos) continue;
    from = at + 1;
    ++found;
  }
  EXPECT_EQ(found, state.SlotCount);
}

struct PaperCase {
  const char* name;
  QPageSize::PageSizeId paper;
  QPageLayout::Orientation orientation;
  bool beside;  // the clues beside the grid rather than under it
};

class PaperTable : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTable, TwentyWordsFitOnePageWithTheirClues) {
  const auto state = TwentyLongClues();
  const QPageLayout layout(QPageSize(GetParam().paper), GetParam().orientation, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
  const QSizeF area = layout.paintRect(QPageLayout::Point).size() * kPageUnitsPerPoint;
  const PageContent content{.state = state.get(), .kind = PrintContent::Answers, .date = QDate(2026, 12, 17)};
  const PageModel model = LayOutPageModel(content, area);
  ASSERT_EQ(model.sheets.size(), 1u);
  EXPECT_GE(model.squareSide, 6 * kPageUnitsPerMillimetre);
  ExpectAWholePage(model, area, *state);

  const std::vector<PageText>& texts = model.sheets[0].texts;
  EXPECT_EQ(texts[0].text, QStringLiteral("ЗОРЕСЛОВ — кроссворд из 20 слов — ответы"));
  EXPECT_EQ(texts[1].text, QStringLiteral("17.12.2026"));
  const auto heading = std::find_if(texts.begin(), texts.end(),
                                    [](const PageText& t) { return t.role == PageTextRole::Heading; });
  ASSERT_NE(heading, texts.end());
  const QRectF lastSquare = Squares(model.sheets[0]).back();
  EXPECT_EQ(heading->origin.y() > lastSquare.bottom(), !GetParam().beside) << "the clues under the grid";
  for (const PageText& text : texts) {
    if (text.role == PageTextRole::Clue) {
      EXPECT_GE(text.font.pixelSize(), 10 * kPageUnitsPerPoint);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTable,
    ::testing::Values(PaperCase{"A4", QPageSize::A4, QPageLayout::Portrait, false},
                      PaperCase{"Letter", QPageSize::Letter, QPageLayout::Portrait, false},
                      PaperCase{"A4Landscape", QPageSize::A4, QPageLayout::Landscape, true}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

TEST(PageModel, CluesBeyondOnePageRunOnWithNothingLost) {
  // Sixty words, as a themed crossword may have, on a sheet too narrow for
  // the title and the date on one line.
  std::vector<PlacedWord> words;
  const std::string clue = "Определение, которому нужна не одна строка в колонке";
  for (int i = 0; i < 20; ++i) words.push_back({"КОТ", 0, i, true, clue});
  for (int i = 0; i < 20; ++i) words.push_back({"КОТ", 4, i, true, clue});
  for (int i = 0; i < 20; ++i) words.push_back({"КОТ", 8, i, true, clue});
  auto state = MakeCrossword(words);
  ComposeClueLines(*state);
  const QSizeF area = QSizeF(100, 170) * kPageUnitsPerMillimetre;
  const PageModel model = LayOutPageModel(PageContent{.state = state.get(), .kind = PrintContent::Clean}, area);
  EXPECT_GE(model.sheets.size(), 2u);
  ExpectAWholePage(model, area, *state);
  EXPECT_TRUE(model.sheets[1].grids.empty());
  const std::vector<PageText>& texts = model.sheets[0].texts;
  ASSERT_EQ(texts[1].role, PageTextRole::Date);
  EXPECT_GT(texts[1].origin.y(), texts[0].origin.y()) << "the date under the title";
}

// A list's heading goes with its first clue: whatever the page's height puts
// at a column's foot, the line after a heading is a clue of the same column
// on the same sheet. Heights a quarter of a line apart bring the down list's
// heading to the foot of a column in some of them; there it moves on.
TEST(PageModel, AHeadingNeverEndsAColumn) {
  std::vector<PlacedWord> words;
  for (int i = 0; i < 7; ++i) words.push_back({"КОТ", 0, 2 * i, true, "Зверь " + std::to_string(i)});
  for (int i = 0; i < 7; ++i) words.push_back({"КИТ", 4 + 2 * i, 0, false, "Зверь " + std::to_string(i)});
  auto state = MakeCrossword(words);
  ComposeClueLines(*state);
  const double line = QFontMetricsF(DefaultPageFonts().text).lineSpacing();
  int movedOn = 0;
  for (double height = 80 * kPageUnitsPerMillimetre; height < 80 * kPageUnitsPerMillimetre + 16 * line;
       height += line / 4) {
    const QSizeF area(100 * kPageUnitsPerMillimetre, height);
    const PageModel model = LayOutPageModel(PageContent{.state = state.get(), .kind = PrintContent::Clean}, area);
    ExpectAWholePage(model, area, *state);
    for (const PageSheet& sheet : model.sheets) {
      for (size_t i = 0; i < sheet.texts.size(); ++i) {
        if (sheet.texts[i].role != PageTextRole::Heading) continue;
        const PageText& heading = sheet.texts[i];
        ASSERT_LT(i + 1, sheet.texts.size()) << "a heading ends the sheet at height " << height;
        const PageText& next = sheet.texts[i + 1];
        EXPECT_EQ(next.role, PageTextRole::Clue);
        EXPECT_NEAR(next.origin.x(), heading.origin.x(), line) << "a heading ends a column at height " << height;
        EXPECT_NEAR(next.origin.y(), heading.origin.y() + line, 1) << "at height " << height;
        // The down list's heading atop a column while the list before it
        // ended in another: it was moved on from that column's foot.
        if (i > 0 && sheet.texts[i - 1].role == PageTextRole::Clue &&
            std::abs(sheet.texts[i - 1].origin.x() - heading.origin.x()) > line) {
          ++movedOn;
        }
      }
    }
  }
  EXPECT_GT(movedOn, 0) << "no height brought a heading to a column's foot";
}

// "As on screen" is set as the other pages are, the grid in the solving
// window's look: the letters entered, the selected word, squares 40 : 35.
// The largest grid, 31 × 31, with the crossword's own title: every kind of
// page holds it whole, under that title.
TEST(PageModel, TheLargestGridFitsEveryPageUnderItsOwnTitle) {
  const std::string sixteen = "АБВГДЕЖЗИКЛМНОПР";
  auto state = MakeCrossword({{sixteen, 0, 0, true, "Первое слово"},
                              {"РБВГДЕЖЗИКЛМНОПС", 15, 0, false, "Второе слово"},
                              {"СБВГДЕЖЗИКЛМНОПТ", 15, 15, true, "Третье слово"},
                              {"ТБВГДЕЖЗИКЛМНОПУ", 30, 15, false, "Четвёртое слово"}},
                             kMaxGridSize);
  state->Title = Utf8ToCp1251("Большая сетка");
  ComposeClueLines(*state);
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
  const QSizeF area = PrintableArea(a4);
  for (const PrintContent kind : {PrintContent::Screen, PrintContent::Clean, PrintContent::Answers}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const PageModel model = LayOutPageModel({.state = state.get(), .kind = kind, .date = QDate(2026, 12, 17)}, area);
    ASSERT_GE(model.sheets.size(), 1u);
    ExpectAWholePage(model, area, *state);
    ASSERT_EQ(model.sheets[0].grids.size(), 1u);
    EXPECT_EQ(model.sheets[0].grids[0].model.columns, kMaxGridSize);
    EXPECT_EQ(model.sheets[0].grids[0].model.rows, kMaxGridSize);
    EXPECT_EQ(model.sheets[0].texts[0].text,
              kind == PrintContent::Answers ? QStringLiteral("Большая сетка — ответы") : QStringLiteral("Большая сетка"));
  }
}

TEST(PageModel, AsOnScreenTheGridHasTheWindowsLookAndTheCluesFollow) {
  auto state = TwentyLongClues();
  state->EnteredLetters[0] = Utf8ToCp1251("К");
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
  const QSizeF area = PrintableArea(a4);
  const PageContent content{.state = state.get(), .selectedSlot = 1, .date = QDate(2026, 12, 17)};
  const PageModel model = LayOutPageModel(content, area);
  ASSERT_EQ(model.sheets.size(), 1u);
  ExpectAWholePage(model, area, *state);
  ASSERT_EQ(model.sheets[0].grids.size(), 1u);
  const PageGrid& grid = model.sheets[0].grids[0];
  EXPECT_EQ(grid.drawing.look, GridLook::Screen);
  EXPECT_EQ(grid.drawing.selectedWord, 1);
  EXPECT_TRUE(grid.drawing.letters);
  EXPECT_DOUBLE_EQ(grid.placement.squareHeight / grid.placement.squareWidth, 35.0 / 40.0);
  EXPECT_EQ(model.sheets[0].texts[0].text, QStringLiteral("ЗОРЕСЛОВ — кроссворд из 20 слов"));

  // On the paper: word 2's squares yellow, the others white, the ground black.
  const int dpi = 100;
  const std::vector<QImage> sheets = RenderPageImages(content, a4, dpi);
  ASSERT_EQ(sheets.size(), 1u);
  const QRect paint = a4.paintRectPixels(dpi);
  const double toPixels = dpi / kPageUnitsPerInch;
  const std::vector<QRectF> squares = GridSquareRects(grid.model, grid.placement);
  const auto centreOf = [&](int square) {
    return (QPointF(paint.topLeft()) + squares[size_t(square)].center() * toPixels + QPointF(0, 0.3 * grid.placement.squareHeight * toPixels)).toPoint();
  };
  for (const int square : grid.model.words[1].squares) EXPECT_EQ(sheets[0].pixelColor(centreOf(square)), kYellow);
  for (const int square : grid.model.words[11].squares) EXPECT_EQ(sheets[0].pixelColor(centreOf(square)), kWhite);
  const QPointF groundAt = QPointF(paint.topLeft()) +
                           (grid.placement.origin + QPointF(9.5 * grid.placement.squareWidth, 1.5 * grid.placement.squareHeight)) * toPixels;
  EXPECT_EQ(sheets[0].pixelColor(groundAt.toPoint()), kBlack);
  EXPECT_EQ(DarkPixels(sheets[0], QRect(0, 0, paint.left() - 1, sheets[0].height())), 0) << "the margin stays white";
}

}  // namespace
}  // namespace zoreslov::testing
