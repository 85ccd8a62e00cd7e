#include "render/grid_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zoreslov {
namespace {

// The picture's own square height, which the screen look's sizes are set against.
constexpr double kScreenSquareHeight = 35.0;

// How narrow two numbers sharing a square may be set, in percent of their width.
constexpr int kNarrowestNumbers = 60;

const QString kAlphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
// The capitals with an accent over them, and the rest.
const QString kAccentedLetters = QStringLiteral("ЁЙ");
const QString kPlainLetters = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kDigits = QStringLiteral("0123456789");

QFont Sized(QFont font, double pixels) {
  font.setPixelSize(std::max(1, int(std::floor(pixels))));
  // Unhinted, so that what is measured holds at every resolution.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

// A square's edges on the device, on whole pixels, so that neighbours share
// their edges exactly.
struct DeviceSquare {
  int left, top, right, bottom;
};

DeviceSquare OnDevice(const QRectF& r) {
  return {int(std::lround(r.left())), int(std::lround(r.top())), int(std::lround(r.right())),
          int(std::lround(r.bottom()))};
}

void PaintScreen(QPainter& painter, const GridModel& grid, const GridPlacement& device, const GridDrawing& drawing) {
  const double w = device.squareWidth, h = device.squareHeight;
  const std::vector<QRectF> rects = GridSquareRects(grid, device);
  // The outline between two squares is 3 pixels at the picture's own size
  // (a 40-pixel square), never less than 2 pixels: one on each square.
  const int line = std::max(2, int(std::lround(3.0 * w / 40.0)));
  const int before = line / 2, after = line - before;
  const int stroke = std::max(1, int(std::lround(3.0 * w / 40.0)));

  const QRectF box(device.origin, QSizeF(grid.columns * w, grid.rows * h));
  const DeviceSquare ground = OnDevice(box);
  painter.fillRect(QRect(QPoint(ground.left, ground.top), QPoint(ground.right - 1, ground.bottom - 1)), kScreenGround);

  std::vector<bool> selected(grid.squares.size(), false);
  if (drawing.selectedWord >= 0 && drawing.selectedWord < int(grid.words.size())) {
    for (const int s : grid.words[size_t(drawing.selectedWord)].squares) selected[size_t(s)] = true;
  }
  // The numbers stand clear of the outline and of the arrows' strokes.
  const double clear = before + stroke + std::max(1.0, 0.04 * w);
  // A letter without a number above it is as large as the picture's own
  // 21 pixels in a 35-pixel square.
  const SquareTextPlaces places =
      PlaceSquareText(w, h, drawing.family, kSmallestScreenNumberPixels, clear, 21.0 / kScreenSquareHeight);
  const QFontMetricsF numberMetrics(places.numberFont);
  const QFontMetricsF letterMetrics(places.letterFont);
  const QFontMetricsF freeLetterMetrics(places.freeLetterFont);

  std::vector<QPoint> bars(grid.squares.size());
  for (size_t i = 0; i < grid.squares.size(); ++i) {
    const GridSquare& square = grid.squares[i];
    const DeviceSquare d = OnDevice(rects[i]);
    // Where the square before it belongs to another word, the black between
    // them is twice as wide: a bar, so that two words in one strip read as two.
    const int left = grid.SquareAt(square.column - 1, square.row);
    const int above = grid.SquareAt(square.column, square.row - 1);
    const int barLeft = left >= 0 && grid.squares[size_t(left)].barRight ? line : 0;
    const int barTop = above >= 0 && grid.squares[size_t(above)].barBelow ? line : 0;
    bars[i] = QPoint(barLeft, barTop);
    const QRect inside(QPoint(d.left + before + barLeft, d.top + before + barTop),
                       QPoint(d.right - after - 1, d.bottom - after - 1));
    painter.fillRect(inside, selected[i] ? kScreenSelected : kScreenSquare);
  }
  for (size_t i = 0; i < grid.squares.size(); ++i) {
    const GridSquare& square = grid.squares[i];
    const DeviceSquare d = OnDevice(rects[i]);
    // The text keeps its place within the white, clear of a bar.
    const QRectF r(QPointF(d.left + bars[i].x(), d.top + bars[i].y()), QPointF(d.right, d.bottom));
    if (drawing.letters && !square.entered.empty()) {
      const QString letter = QString::fromStdString(square.entered);
      const bool free = square.numbers.empty();
      painter.setFont(free ? places.freeLetterFont : places.letterFont);
      painter.setPen(Qt::black);
      const double advance = (free ? freeLetterMetrics : letterMetrics).horizontalAdvance(letter);
      painter.drawText(QPointF(r.center().x() - advance / 2,
                               r.top() + (free ? places.freeLetterBaseline : LetterBaseline(places, letter))),
                       letter);
    }
    painter.setPen(kScreenMark);
    if (square.numbers.size() == 1) {
      painter.setFont(places.numberFont);
      painter.drawText(QPointF(r.left() + places.inset, r.top() + places.numberBaseline),
                       QString::number(square.numbers[0]));
    } else if (square.numbers.size() >= 2) {
      // The first number in the top left corner, the second with its ink
      // against the top right one. Where the two would stand closer than a
      // clear gap (two two-digit numbers on a small screen), both are set
      // narrower, never lower, until they read as two numbers.
      const QString first = QString::number(square.numbers[0]), second = QString::number(square.numbers[1]);
      const double right = r.right() - after - std::max(1.0, 0.04 * w);
      const double gap = std::max(2.0, 0.35 * places.numberFont.pixelSize());
      QFont pair = places.numberFont;
      QRectF secondInk;
      for (int stretch = 100;; stretch -= 5) {
        pair.setStretch(stretch);
        const QFontMetricsF metrics(pair);
        secondInk = metrics.tightBoundingRect(second);
        const double firstEnd = r.left() + places.inset + metrics.tightBoundingRect(first).right();
        if (right - secondInk.width() - firstEnd >= gap || stretch <= kNarrowestNumbers) break;
      }
      painter.setFont(pair);
      painter.drawText(QPointF(r.left() + places.inset, r.top() + places.numberBaseline), first);
      painter.drawText(QPointF(right - secondInk.right(), r.top() + places.numberBaseline), second);
    }
  }
  // The arrows of the words, from the corner of their first square: half a
  // square right or down, with one barb.
  for (const GridWord& word : grid.words) {
    if (word.squares.empty()) continue;
    const size_t first = size_t(word.squares.front());
    const DeviceSquare d = OnDevice(rects[first]);
    const int x = d.left + before + bars[first].x(), y = d.top + before + bars[first].y();
    const int reach = word.across ? int(w / 2) : int(h / 2);
    const QRect shaft = word.across ? QRect(x, y, reach, stroke) : QRect(x, y, stroke, reach);
    painter.fillRect(shaft, kScreenMark);
    const double barb = std::max(1.0, 2.0 * w / 40.0);
    const QPointF tip = word.across ? QPointF(x + reach - 0.5, y + stroke / 2.0) : QPointF(x + stroke / 2.0, y + reach - 0.5);
    const QPointF back = word.across ? tip + QPointF(-barb, barb) : tip + QPointF(barb, -barb);
    painter.setPen(QPen(kScreenMark, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tip, back);
  }
}

void PaintPaper(QPainter& painter, const GridModel& grid, const GridPlacement& device, const GridDrawing& drawing,
                double scale) {
  const std::vector<QRectF> rects = GridSquareRects(grid, device);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, drawing.outlineWidth * scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  for (const QRectF& rect : rects) painter.drawRect(rect);
  painter.setPen(QPen(Qt::black, drawing.barWidth * scale, Qt::SolidLine, Qt::FlatCap));
  for (const QLineF& bar : GridBars(grid, device)) painter.drawLine(bar);

  const double side = std::min(device.squareWidth, device.squareHeight);
  const SquareTextPlaces places = PlaceSquareText(side, side, drawing.family);
  const QFontMetricsF numberMetrics(places.numberFont);
  const QFontMetricsF letterMetrics(places.letterFont);
  painter.setPen(Qt::black);
  for (size_t i = 0; i < grid.squares.size(); ++i) {
    const GridSquare& square = grid.squares[i];
    const QRectF& r = rects[i];
    painter.setFont(places.numberFont);
    for (size_t n = 0; n < square.numbers.size() && n < 2; ++n) {
      const QString number = QString::number(square.numbers[n]);
      const double x = n == 0 ? r.left() + places.inset
                              : r.right() - places.inset - numberMetrics.horizontalAdvance(number);
      painter.drawText(QPointF(x, r.top() + places.numberBaseline), number);
    }
    if (drawing.letters && !square.entered.empty()) {
      const QString letter = QString::fromStdString(square.entered);
      painter.setFont(places.letterFont);
      painter.drawText(QPointF(r.center().x() - letterMetrics.horizontalAdvance(letter) / 2,
                               r.top() + LetterBaseline(places, letter)),
                       letter);
    }
  }
}

}  // namespace

std::vector<QRectF> GridSquareRects(const GridModel& grid, const GridPlacement& placement) {
  std::vector<QRectF> rects;
  rects.reserve(grid.squares.size());
  for (const GridSquare& square : grid.squares) {
    rects.emplace_back(placement.origin.x() + square.column * placement.squareWidth,
                       placement.origin.y() + square.row * placement.squareHeight, placement.squareWidth,
                       placement.squareHeight);
  }
  return rects;
}

std::vector<QLineF> GridBars(const GridModel& grid, const GridPlacement& placement) {
  std::vector<QLineF> bars;
  const std::vector<QRectF> rects = GridSquareRects(grid, placement);
  for (size_t i = 0; i < grid.squares.size(); ++i) {
    if (grid.squares[i].barRight) bars.emplace_back(rects[i].topRight(), rects[i].bottomRight());
    if (grid.squares[i].barBelow) bars.emplace_back(rects[i].bottomLeft(), rects[i].bottomRight());
  }
  return bars;
}

SquareTextPlaces PlaceSquareText(double width, double height, const QFont& family, double smallestNumber,
                                 double numberInset, double freeShare) {
  SquareTextPlaces places;
  const double side = std::min(width, height);
  places.inset = numberInset >= 0 ? numberInset : 0.08 * side;
  const double top = numberInset >= 0 ? numberInset : 0.07 * height;
  const double bottom = 0.06 * height, gap = 0.05 * height;

  places.numberFont = Sized(family, std::max(0.28 * side, smallestNumber));
  const QRectF digits = QFontMetricsF(places.numberFont).tightBoundingRect(kDigits);
  places.numberBaseline = top - digits.top();
  const double letterTop = places.numberBaseline + digits.bottom() + gap;

  // The letter's size from the alphabet's ink at a large size: the deepest
  // descender (Д, Щ) under the capitals, and the tallest accent (Й) over
  // them, must fit between the numbers' row and the bottom, its widest
  // letter between the insets. Ё and Й have no descender, so they stand
  // lower where their accents would reach above the room: the room holds
  // the taller of the two, not both ends at once, and the letter under a
  // number stays large on a small screen.
  constexpr double kProbe = 1000;
  const QFontMetricsF probe(Sized(family, kProbe));
  const QRectF ink = probe.tightBoundingRect(kAlphabet);
  const double tallest =
      std::max(probe.tightBoundingRect(kPlainLetters).height(), probe.tightBoundingRect(kAccentedLetters).height());
  double widest = 0;
  for (const QChar letter : kAlphabet) widest = std::max(widest, probe.tightBoundingRect(letter).width());
  const double room = std::max(1.0, height - bottom - letterTop);
  const double size = std::min(room / tallest, (width - 2 * places.inset) / widest) * kProbe;
  places.letterFont = Sized(family, size);
  const QFontMetricsF letterMetrics(places.letterFont);
  const QRectF plain = letterMetrics.tightBoundingRect(kPlainLetters);
  // Centred in the room left, by the ink of the letters without an accent.
  places.letterBaseline = letterTop + (room - plain.height()) / 2 - plain.top();
  places.accentedLetterBaseline =
      std::max(places.letterBaseline, letterTop - letterMetrics.tightBoundingRect(kAccentedLetters).top());

  const double freeRoom = height - bottom - top;
  const double freeSize =
      std::max(size, std::min({freeShare * height, freeRoom / ink.height() * kProbe,
                               (width - 2 * places.inset) / widest * kProbe}));
  places.freeLetterFont = Sized(family, freeSize);
  const QRectF free = QFontMetricsF(places.freeLetterFont).tightBoundingRect(kAlphabet);
  places.freeLetterBaseline = top + (freeRoom - free.height()) / 2 - free.top();
  return places;
}

double LetterBaseline(const SquareTextPlaces& places, const QString& letter) {
  return kAccentedLetters.contains(letter) ? places.accentedLetterBaseline : places.letterBaseline;
}

void PaintGrid(QPainter& painter, const GridModel& grid, const GridPlacement& placement, const GridDrawing& drawing) {
  if (grid.squares.empty()) return;
  // Drawn in the device's own pixels: the placement is mapped there once.
  const QTransform toDevice = painter.deviceTransform();
  const double scale = std::sqrt(std::abs(toDevice.determinant()));
  GridPlacement device;
  device.origin = toDevice.map(placement.origin);
  device.squareWidth = placement.squareWidth * scale;
  device.squareHeight = placement.squareHeight * scale;
  GridDrawing onDevice = drawing;
  onDevice.family.setBold(drawing.look == GridLook::Screen || drawing.family.bold());

  painter.save();
  painter.resetTransform();
  const QTransform rest = painter.deviceTransform().inverted();
  painter.setTransform(rest);
  if (drawing.look == GridLook::Screen) {
    PaintScreen(painter, grid, device, onDevice);
  } else {
    PaintPaper(painter, grid, device, onDevice, scale);
  }
  painter.restore();
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace zoreslov
