#include "render/crossword_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "render/grid_painter.h"
#include "tests/render/picture_probe.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov::testing {
namespace {

// Three words over columns 5–10 and rows 3–9: words 1 (across) and 2 (down)
// start in the same cell (5, 3); word 3 runs down from the last cell of word 1.
std::unique_ptr<CrosswordState> ThreeWords() {
  return MakeCrossword({{"ПРОГУЛ", 5, 3, true, "неявка"}, {"ПАРОХОД", 5, 3, false, "судно"},
                        {"ЛОПАТКА", 10, 3, false, "инструмент"}});
}

void Enter(CrosswordState& state, int column, int row, const char* letterUtf8) {
  state.EnteredLetters[column * state.GridSize + row] = Utf8ToCp1251(letterUtf8);
}

TEST(CrosswordPicture, SizeFollowsTheWordsBoxWhateverTheSelectionAndEntries) {
  auto state = ThreeWords();
  const WordsBox box = WordsBoundingBox(*state);
  EXPECT_EQ(box.minX, 200);
  EXPECT_EQ(box.minY, 105);
  EXPECT_EQ(box.maxX, 440);
  EXPECT_EQ(box.maxY, 350);
  EXPECT_EQ(CrosswordPictureSize(*state), QSize(249, 254));

  Enter(*state, 6, 3, "Р");
  for (int selected = 0; selected < 3; ++selected) {
    EXPECT_EQ(DrawCrossword(*state, selected).size(), QSize(249, 254)) << selected;
    EXPECT_EQ(DrawNewCrossword(*state, selected).size(), QSize(249, 254)) << selected;
  }
  const QImage sharp = DrawCrossword(*state, 0, 2.0);
  EXPECT_EQ(sharp.size(), QSize(498, 508));
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(249, 254));
}

TEST(CrosswordPicture, PointsOfThePictureFindTheirCells) {
  auto state = ThreeWords();
  const auto cell = [](int column, int row) { return column * 20 + row; };
  const QPoint inside(kCellWidth / 2, kCellHeight / 2);
  EXPECT_EQ(CellAtPicturePoint(*state, CellCorner(*state, 5, 3) + inside), cell(5, 3));
  EXPECT_EQ(CellAtPicturePoint(*state, CellCorner(*state, 10, 9) + inside), cell(10, 9));
  EXPECT_EQ(CellAtPicturePoint(*state, CellCorner(*state, 8, 3) + QPoint(2, 2)), cell(8, 3));
  EXPECT_EQ(CellAtPicturePoint(*state, CellCorner(*state, 7, 5) + inside), -1);  // background inside the box
  EXPECT_EQ(CellAtPicturePoint(*state, QPointF(1, 1)), -1);                       // the frame
  EXPECT_EQ(CellAtPicturePoint(*state, QPointF(-3, 40)), -1);
  EXPECT_EQ(CellAtPicturePoint(*state, QPointF(249, 40)), -1);
}

struct CellCase {
  int selected;
  qreal devicePixelRatio;
  int column, row;
  QColor expected;
};

class CellColours : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellColours, CellCentreShowsItsRole) {
  const CellCase& c = GetParam();
  auto state = ThreeWords();
  const QImage picture = DrawCrossword(*state, c.selected, c.devicePixelRatio);
  const QPoint centre = CellCorner(*state, c.column, c.row) + QPoint(kCellWidth / 2, kCellHeight / 2);
  EXPECT_EQ(At(picture, centre), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, CellColours,
    ::testing::Values(CellCase{0, 1.0, 7, 3, kYellow},  // in the selected across word
                      CellCase{0, 1.0, 5, 6, kWhite},   // a letter cell of another word
                      CellCase{0, 1.0, 7, 6, kBlack},   // background inside the box
                      CellCase{1, 1.0, 5, 6, kYellow}, CellCase{1, 1.0, 7, 3, kWhite},
                      CellCase{2, 1.0, 10, 9, kYellow}, CellCase{2, 2.0, 10, 9, kYellow},
                      CellCase{2, 2.0, 8, 3, kWhite}, CellCase{2, 3.0, 8, 8, kBlack},
                      // Drawn smaller for a small screen.
                      CellCase{1, 0.6, 5, 6, kYellow}, CellCase{1, 0.6, 7, 3, kWhite},
                      CellCase{1, 0.6, 7, 6, kBlack}));

TEST(CrosswordPicture, EnteredLettersShowOnTheirCellsBoxOnly) {
  auto state = ThreeWords();
  Enter(*state, 5, 6, "О");   // white cell of word 2
  Enter(*state, 8, 3, "Г");   // selected cell of word 1
  Enter(*state, 7, 6, "Ж");   // background cell: never shown
  const QImage picture = DrawCrossword(*state, 0);

  EXPECT_GT(DarkPixels(picture, CellInside(*state, 5, 6)), 20);
  EXPECT_EQ(DarkPixels(picture, CellInside(*state, 5, 7)), 0);
  EXPECT_EQ(PixelsOf(picture, CellInside(*state, 7, 6), kBlack), CellInside(*state, 7, 6).width() *
                                                                      CellInside(*state, 7, 6).height());
  // The letter of a selected cell stands on yellow, not on a white box.
  EXPECT_GT(DarkPixels(picture, CellInside(*state, 8, 3)), 20);
  EXPECT_EQ(PixelsOf(picture, CellInside(*state, 8, 3), kWhite), 0);

  const QImage fresh = DrawNewCrossword(*state, 0);
  EXPECT_EQ(DarkPixels(fresh, CellInside(*state, 5, 6)), 0);
  EXPECT_EQ(DarkPixels(fresh, CellInside(*state, 8, 3)), 0);
}

TEST(CrosswordPicture, WithoutEntriesBothDrawingsAreTheSame) {
  auto state = ThreeWords();
  EXPECT_EQ(DrawCrossword(*state, 1), DrawNewCrossword(*state, 1));
}

bool Reddish(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }

// Reddish pixels of a logical region, in logical pixels.
double ReddishArea(const QImage& picture, QRect logical) {
  const qreal dpr = picture.devicePixelRatio();
  int count = 0;
  for (int y = int(logical.top() * dpr); y < int((logical.bottom() + 1) * dpr); ++y) {
    for (int x = int(logical.left() * dpr); x < int((logical.right() + 1) * dpr); ++x) {
      if (Reddish(picture.pixelColor(x, y))) ++count;
    }
  }
  return count / (dpr * dpr);
}

TEST(CrosswordPicture, ArrowsStandInTheFirstCellByDirection) {
  auto state = ThreeWords();
  const QImage picture = DrawCrossword(*state, 2);
  const QPoint shared = CellCorner(*state, 5, 3);
  const QPoint down = CellCorner(*state, 10, 3);
  // Two words start at (5, 3): both strokes are there.
  EXPECT_EQ(At(picture, shared + QPoint(12, 2)), kRed);
  EXPECT_EQ(At(picture, shared + QPoint(2, 12)), kRed);
  // Word 3 starts downwards in the last cell of word 1: only the down stroke.
  EXPECT_EQ(At(picture, down + QPoint(2, 12)), kRed);
  EXPECT_NE(At(picture, down + QPoint(17, 2)), kRed);
  // Cells that start no word carry no mark.
  EXPECT_EQ(PixelsOf(picture, QRect(CellCorner(*state, 5, 4), QSize(kCellWidth, kCellHeight)), kRed), 0);
  // The number stands on its opaque box right of the down stroke.
  EXPECT_GT(ReddishArea(picture, QRect(down + QPoint(5, 4), QSize(12, 16))), 5);
  // The barb of the down arrow.
  EXPECT_EQ(At(picture, down + QPoint(3, 18)), kRed);
}

// Words 1 and 2 start in the same cell: number 1 stays at the top left and
// number 2 stands in the top right corner, not over it, at every scale.
TEST(CrosswordPicture, TwoWordsStartingInOneCellShowBothNumbers) {
  auto state = ThreeWords();
  const QPoint shared = CellCorner(*state, 5, 3);
  for (const qreal dpr : {0.6, 1.0, 2.0}) {
    const QImage picture = DrawCrossword(*state, 2, dpr);
    EXPECT_GT(ReddishArea(picture, QRect(shared + QPoint(4, 4), QSize(8, 9))), 5) << "number 1 at " << dpr;
    EXPECT_GT(ReddishArea(picture, QRect(shared + QPoint(29, 4), QSize(9, 9))), 5) << "number 2 at " << dpr;
  }
  // A cell where only one word starts has nothing in that corner.
  const QImage picture = DrawCrossword(*state, 0);
  EXPECT_EQ(ReddishArea(picture, QRect(CellCorner(*state, 10, 3) + QPoint(26, 4), QSize(12, 10))), 0);
}

// The same words entered from their other end: the numbers and arrows move
// to the last cells, the letters and the picture's size stay.
std::unique_ptr<CrosswordState> NumberedFromTheOtherEnd(const CrosswordState& state) {
  auto reversed = std::make_unique<CrosswordState>(state);
  for (int j = 0; j < state.SlotCount; ++j) {
    Slot& slot = reversed->Slots[j];
    std::reverse(slot.Cells.begin(), slot.Cells.begin() + slot.Length);
    std::reverse(slot.Letters.begin(), slot.Letters.begin() + slot.Length);
  }
  return reversed;
}

// A number never covers a letter: for every capital letter, at every scale,
// in cells with one number or two (the widest, 19 and 20), the letter's ink
// and the ink of the numbers and arrows share no pixel, not even a smoothed
// edge. The letter's ink is where entering it changes the picture, the
// numbers' ink where numbering the words from their other end does.
class NumberAndLetter : public ::testing::TestWithParam<qreal> {};

TEST_P(NumberAndLetter, NeverOverlap) {
  const qreal dpr = GetParam();
  std::vector<PlacedWord> words;
  for (int row = 0; row < 17; row += 2) words.push_back({"ЖЖЖ", 0, row, true, "x"});  // numbers 1 to 9
  for (int row = 0; row < 17; row += 2) words.push_back({"ЖЖЖ", 4, row, true, "x"});  // 10 to 18
  words.push_back({"ЖЖЖ", 9, 4, true, "x"});                                          // 19 and 20 in one cell
  words.push_back({"ЖЖЖ", 9, 4, false, "x"});
  const auto numbered = MakeCrossword(words);
  const auto elsewhere = NumberedFromTheOtherEnd(*numbered);
  const std::vector<bool> numbersAndArrows = Differ(DrawNewCrossword(*numbered, -1, dpr), DrawNewCrossword(*elsewhere, -1, dpr));
  for (const QChar letter : QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")) {
    auto state = std::make_unique<CrosswordState>(*numbered);
    for (int j = 0; j < numbered->SlotCount; ++j) {
      state->EnteredLetters[size_t(numbered->Slots[j].Cells[0])] = Utf8ToCp1251(QString(letter).toStdString());
    }
    const std::vector<bool> ink = Differ(DrawCrossword(*state, -1, dpr), DrawNewCrossword(*state, -1, dpr));
    int inked = 0, shared = 0;
    for (size_t i = 0; i < ink.size(); ++i) {
      inked += ink[i];
      shared += ink[i] && numbersAndArrows[i];
    }
    EXPECT_GT(inked, 20 * 20 * dpr * dpr) << "letter " << QString(letter).toStdString() << " at " << dpr;
    EXPECT_EQ(shared, 0) << "letter " << QString(letter).toStdString() << " meets a number at " << dpr;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, NumberAndLetter, ::testing::Values(0.6, 1.0, 2.0));

// A nine-letter word across and one down through it, as word 1 of a full
// crossword: at every scale the window may draw at, each square of the
// selected word keeps its outline, and the numbers keep their size and
// contrast.
std::unique_ptr<CrosswordState> NineLetterWords() {
  return MakeCrossword({{"КОНТИНЕНТ", 2, 4, true, "материк"}, {"ПОДВИЖНОЙ", 6, 0, false, "x"},
                        {"КОТ", 2, 4, false, "зверь"}, {"КОТ", 10, 2, false, "кот"}});
}

bool IsYellow(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }

// Runs of yellow along a line of device pixels, from `from` in steps of `step`.
int YellowRuns(const QImage& picture, QPoint from, QPoint step, int count) {
  int runs = 0;
  bool inside = false;
  for (int i = 0; i < count; ++i) {
    const QPoint p = from + step * i;
    const bool yellow = IsYellow(picture.pixelColor(p));
    runs += yellow && !inside;
    inside = yellow;
  }
  return runs;
}

class PictureAtScale : public ::testing::TestWithParam<double> {};

TEST_P(PictureAtScale, EverySquareOfTheSelectedWordKeepsItsOutline) {
  const double scale = GetParam();
  auto state = NineLetterWords();
  for (const int selected : {0, 1}) {
    const QImage picture = DrawCrossword(*state, selected, scale);
    const Slot& slot = state->Slots[selected];
    const bool across = selected == 0;
    // Along the word, three quarters of the way into its squares (clear of
    // the number and the arrow): one yellow run per square, each bounded by
    // an outline.
    const QPoint first = CellCorner(*state, slot.Cells[0] / 20, slot.Cells[0] % 20);
    const QPointF along = across ? QPointF(first.x() - 2, first.y() + 0.75 * kCellHeight)
                                 : QPointF(first.x() + 0.75 * kCellWidth, first.y() - 2);
    const int length = int(std::ceil((across ? 9 * kCellWidth + 4 : 9 * kCellHeight + 4) * scale));
    const QPoint from = (along * scale).toPoint();
    EXPECT_EQ(YellowRuns(picture, from, across ? QPoint(1, 0) : QPoint(0, 1), length), 9)
        << "word " << selected + 1 << " at " << scale;
    // Across the word, through each square's middle: yellow with dark on both sides.
    for (int i = 0; i < 9; ++i) {
      const int cell = slot.Cells[i];
      const QPointF corner = QPointF(CellCorner(*state, cell / 20, cell % 20)) * scale;
      const QPoint middle = (corner + QPointF(kCellWidth, kCellHeight) * scale * 0.5).toPoint();
      const int reach = int((across ? kCellHeight : kCellWidth) * scale / 2) + 2;
      const QPoint step = across ? QPoint(0, 1) : QPoint(1, 0);
      int yellowFrom = reach, yellowTo = -reach;
      for (int d = -reach; d <= reach; ++d) {
        if (IsYellow(picture.pixelColor(middle + step * d))) {
          yellowFrom = std::min(yellowFrom, d);
          yellowTo = std::max(yellowTo, d);
        }
      }
      ASSERT_LT(yellowFrom, yellowTo) << "square " << i << " at " << scale;
      EXPECT_LT(qGray(picture.pixel(middle + step * (yellowFrom - 1))), 100) << "square " << i << " at " << scale;
      EXPECT_LT(qGray(picture.pixel(middle + step * (yellowTo + 1))), 100) << "square " << i << " at " << scale;
    }
  }
}

TEST_P(PictureAtScale, NumbersAreLargeAndDarkEnough) {
  const double scale = GetParam();
  auto state = NineLetterWords();
  ASSERT_GE(ContrastRatio(kScreenMark, kWhite), 4.5);
  ASSERT_GE(ContrastRatio(kScreenMark, kYellow), 4.5);
  // Word 4 (КОТ at the end) starts alone, downwards, on white; word 1 on yellow.
  for (const int word : {3, 0}) {
    const QImage picture = DrawCrossword(*state, 0, scale);
    const int cell = state->Slots[word].Cells[0];
    const QPointF corner = QPointF(CellCorner(*state, cell / 20, cell % 20)) * scale;
    const QColor square = word == 0 ? kYellow : kWhite;
    // The number's ink: mark-coloured pixels right of the down arrow's
    // stroke and below the across arrow's, above the letter's place.
    const int line = std::max(2, int(std::lround(3 * scale))), stroke = std::max(1, int(std::lround(3 * scale)));
    const int left = int(std::lround(corner.x())) + line / 2 + stroke + 1;
    const int top = int(std::lround(corner.y())) + line / 2 + stroke + 1;
    const int right = int(corner.x() + kCellWidth * scale) - 1;
    const int bottom = int(corner.y() + kCellHeight * scale * 0.5);
    int inkTop = bottom, inkBottom = -1, readable = 0;
    for (int y = top; y < std::max(bottom, top + 12); ++y) {
      for (int x = left; x < right; ++x) {
        const QColor c = picture.pixelColor(x, y);
        if (!(c.red() > 90 && c.green() < 80 && c.blue() < 80)) continue;
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
        readable += ContrastRatio(c, square) >= 4.5;
      }
    }
    ASSERT_GE(inkBottom, 0) << "no number in word " << word + 1 << " at " << scale;
    // The strokes themselves, not only their smoothed edges, carry the full colour.
    EXPECT_GE(readable, 8) << "word " << word + 1 << " at " << scale;
    // A 9-pixel font: its digits stand at least 6 pixels high.
    EXPECT_GE(inkBottom - inkTop + 1, 6) << "word " << word + 1 << " at " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, PictureAtScale, ::testing::Values(0.35, 0.68, 1.0, 2.0));

// Words 19 and 20 start in one square (9, 4), word 18 alone in (4, 16);
// (10, 4) holds no number.
std::unique_ptr<CrosswordState> TwoNumbersInOneSquare() {
  std::vector<PlacedWord> words;
  for (int row = 0; row < 17; row += 2) words.push_back({"ЖЖЖ", 0, row, true, "x"});
  for (int row = 0; row < 17; row += 2) words.push_back({"ЖЖЖ", 4, row, true, "x"});
  words.push_back({"НОС", 9, 4, true, "x"});
  words.push_back({"НИТЬ", 9, 4, false, "x"});
  return MakeCrossword(words);
}

// A square's device pixels in a picture drawn at `scale`.
QRect SquareOnDevice(const CrosswordState& state, int column, int row, double scale) {
  const QPointF corner = QPointF(CellCorner(state, column, row)) * scale;
  return QRect(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))),
               QPoint(int(std::lround(corner.x() + kCellWidth * scale)) - 1,
                      int(std::lround(corner.y() + kCellHeight * scale)) - 1));
}

// The height in device pixels of the ink that entering `letterUtf8` in the
// square adds to the picture.
int LetterInkHeight(const CrosswordState& numbered, int column, int row, const char* letterUtf8, double scale) {
  auto state = std::make_unique<CrosswordState>(numbered);
  Enter(*state, column, row, letterUtf8);
  const QImage with = DrawCrossword(*state, -1, scale), without = DrawNewCrossword(*state, -1, scale);
  const std::vector<bool> ink = Differ(with, without);
  const QRect square = SquareOnDevice(*state, column, row, scale);
  int top = square.bottom() + 1, bottom = square.top() - 1;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    for (int x = square.left(); x <= square.right(); ++x) {
      if (ink[size_t(y) * size_t(with.width()) + size_t(x)]) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return bottom - top + 1;
}

// At the window's scales on a small screen and at its own: two numbers in
// one square read as two, with a clear gap between their inks wider than
// the gaps between the digits of either, and a letter under a number stays
// at least 70 % as tall as in a square without one.
class SquareText : public ::testing::TestWithParam<double> {};

TEST_P(SquareText, TwoNumbersStandApartAndTheLetterStaysLarge) {
  const double scale = GetParam();
  const auto state = TwoNumbersInOneSquare();
  const QImage picture = DrawNewCrossword(*state, -1, scale);
  const QRect square = SquareOnDevice(*state, 9, 4, scale);
  // The digits' columns: mark-coloured pixels right of the down arrow and
  // under the across arrow's barb, down to the middle of the square.
  const int line = std::max(2, int(std::lround(3 * scale))), stroke = std::max(1, int(std::lround(3 * scale)));
  const int barb = int(std::ceil(std::max(1.0, 2.0 * scale))) + stroke;
  const int left = square.left() + line / 2 + stroke + 1, top = square.top() + line / 2 + stroke + barb;
  std::vector<bool> inked;
  for (int x = left; x < square.right(); ++x) {
    bool any = false;
    for (int y = top; y < square.top() + square.height() / 2; ++y) any = any || Reddish(picture.pixelColor(x, y));
    inked.push_back(any);
  }
  // The gaps between inked columns, left to right.
  std::vector<int> gaps;
  int run = -1;
  for (const bool any : inked) {
    if (any) {
      if (run > 0) gaps.push_back(run);
      run = 0;
    } else if (run >= 0) {
      ++run;
    }
  }
  ASSERT_FALSE(gaps.empty()) << "one block of ink at " << scale;
  const auto widest = std::max_element(gaps.begin(), gaps.end());
  int digitGap = 0;
  for (auto g = gaps.begin(); g != gaps.end(); ++g) {
    if (g != widest) digitGap = std::max(digitGap, *g);
  }
  std::string profile;
  for (const bool any : inked) profile += any ? '#' : '.';
  EXPECT_GE(*widest, 2) << profile << " at " << scale;
  EXPECT_GE(*widest, 2 * digitGap) << profile << " at " << scale;

  const int free = LetterInkHeight(*state, 10, 4, "Н", scale);
  for (const QPoint numbered : {QPoint(9, 4), QPoint(4, 16)}) {
    EXPECT_GE(LetterInkHeight(*state, numbered.x(), numbered.y(), "Н", scale), 0.7 * free)
        << "in (" << numbered.x() << ", " << numbered.y() << ") at " << scale << ", free " << free;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, SquareText, ::testing::Values(0.68, 1.0));

TEST(CrosswordPicture, WordsOnTheGridEdgeCropOntoBlack) {
  // One word in the top-left corner, one in the bottom-right: the copied
  // region reaches 4 pixels beyond the working picture on every side.
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "зверь"}, {"КИТ", 19, 17, false, "зверь"}});
  const QImage picture = DrawCrossword(*state, 0);
  ASSERT_EQ(picture.size(), QSize(809, 709));
  const int w = picture.width(), h = picture.height();
  for (const QPoint frame : {QPoint(1, h / 2), QPoint(w / 2, 1), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)}) {
    EXPECT_EQ(At(picture, frame), kWhite) << frame.x() << "," << frame.y();
  }
  for (const QPoint strip : {QPoint(2, h / 2), QPoint(w / 2, 2), QPoint(w - 4, h / 2), QPoint(w / 2, h - 4)}) {
    EXPECT_EQ(At(picture, strip), kBlack) << strip.x() << "," << strip.y();
  }
}

TEST(CrosswordPicture, BadStateDrawsWithoutReadingOutsideTheTables) {
  auto state = ThreeWords();
  state->Slots[1].Cells[0] = 5000;  // a cell beyond the grid
  state->Slots[2].Length = 99;
  EXPECT_FALSE(DrawCrossword(*state, 7).isNull());

  auto empty = MakeCrossword({});
  EXPECT_EQ(DrawCrossword(*empty, 0).size(), QSize(9, 9));

  auto huge = ThreeWords();
  huge->GridSize = 1000;
  huge->SlotCount = 100000;
  EXPECT_FALSE(DrawCrossword(*huge, -1).isNull());
}

}  // namespace
}  // namespace zoreslov::testing
