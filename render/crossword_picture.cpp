#include "render/crossword_picture.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

constexpr int kPenWidth = 3;
// The working picture carries a black margin of kCropMargin on every side, so
// a word on the grid's edge crops onto black, like the background around it.
constexpr int kPad = kCropMargin;

const QColor kBackground(0, 0, 0);
const QColor kLetterCell(255, 255, 255);
const QColor kSelected(255, 255, 0);
const QColor kMark(255, 0, 0);

// Bad data must not draw outside the grid or read outside the tables.
int GridSizeOf(const CrosswordState& state) { return std::clamp(state.GridSize, 0, kMaxGridSize); }
int SlotCountOf(const CrosswordState& state) { return std::clamp(state.SlotCount, 0, kSlotCapacity); }
int LengthOf(const Slot& slot) { return std::clamp(slot.Length, 0, kSlotPositions); }

bool InGrid(int cell, int g) { return cell >= 0 && cell < g * g; }

QPoint CellCorner(int cell, int g) { return {cell / g * kCellWidth, cell % g * kCellHeight}; }

// A straight stroke of the 3-pixel pen from a to b (same row or column): it
// covers one pixel either side of the line and one beyond each end. Drawn as
// a rectangle so that it lands on the same logical pixels at every device
// pixel ratio.
void Stroke(QPainter& painter, QPoint a, QPoint b, const QColor& colour) {
  const int half = kPenWidth / 2;
  const QPoint topLeft(std::min(a.x(), b.x()) - half, std::min(a.y(), b.y()) - half);
  const QPoint bottomRight(std::max(a.x(), b.x()) + half, std::max(a.y(), b.y()) + half);
  painter.fillRect(QRect(topLeft, bottomRight), colour);
}

void StrokeClosed(QPainter& painter, const std::vector<QPoint>& corners, const QColor& colour) {
  for (size_t i = 0; i < corners.size(); ++i) Stroke(painter, corners[i], corners[(i + 1) % corners.size()], colour);
}

// The arrow's barb, a short diagonal, with a round pen centred on the pixels.
void Barb(QPainter& painter, QPoint a, QPoint b, const QColor& colour) {
  painter.setPen(QPen(colour, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF centre(0.5, 0.5);
  painter.drawLine(QPointF(a) + centre, QPointF(b) + centre);
}

QString ToQString(const Bytes& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

const QString kLettersWithDescenders = QStringLiteral("ДЦЩ");

// Where a cell's text stands, in logical pixels from the cell's corner. The
// numbers stand small in the top corners, just inside the arrows; the letter
// stands below them, as low as the deepest descender (Д, Щ) allows inside
// the border, so that no letter reaches up into the numbers' row.
struct CellTextPlaces {
  double numberLeft = 0;   // left edge of the first number
  double numberRight = 0;  // right edge of a second number
  double numberBaseline = 0;
  double letterBaseline = 0;
};

CellTextPlaces PlaceCellText(const PictureFonts& fonts) {
  // Inside the 3-pixel border and clear of the arrows' strokes.
  constexpr double kInsideLeft = 4, kInsideTop = 4, kInsideRight = kCellWidth - 2, kInsideBottom = kCellHeight - 1;
  const QFontMetricsF numberMetrics(fonts.number);
  const QFontMetricsF letterMetrics(fonts.letter);
  CellTextPlaces places;
  places.numberLeft = kInsideLeft;
  places.numberRight = kInsideRight;
  places.numberBaseline = kInsideTop - numberMetrics.tightBoundingRect(QStringLiteral("0123456789")).top();
  places.letterBaseline = kInsideBottom - letterMetrics.tightBoundingRect(kLettersWithDescenders).bottom();
  return places;
}

}  // namespace

PictureFonts DefaultPictureFonts() {
  PictureFonts fonts;
  fonts.letter = QFont(QStringLiteral("Arial"));
  fonts.letter.setPixelSize(21);
  fonts.letter.setBold(true);
  fonts.number = QFont(QStringLiteral("Arial"));
  fonts.number.setPixelSize(10);
  fonts.number.setBold(true);
  return fonts;
}

QSize CrosswordPictureSize(const CrosswordState& state) {
  const PictureExtent extent = CroppedPictureExtent(state);
  return {extent.width, extent.height};
}

int CellAtPicturePoint(const CrosswordState& state, QPointF point) {
  const int g = GridSizeOf(state);
  const QSize size = CrosswordPictureSize(state);
  if (g == 0 || point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height()) return -1;
  // The inverse of the crop below: the picture shows a region one pixel
  // smaller, enlarged, starting kCropMargin before the words' box.
  const WordsBox box = WordsBoundingBox(state);
  const double x = box.minX - kCropMargin + point.x() * (size.width() - 1) / size.width();
  const double y = box.minY - kCropMargin + point.y() * (size.height() - 1) / size.height();
  if (x < 0 || y < 0) return -1;
  const int column = int(x) / kCellWidth;
  const int row = int(y) / kCellHeight;
  if (column >= g || row >= g) return -1;
  const int cell = column * g + row;
  return state.CellLetters[cell].empty() ? -1 : cell;
}

QImage DrawCrosswordPicture(const CrosswordState& state, int selectedSlot, bool drawEnteredLetters,
                            qreal devicePixelRatio, const PictureFonts& fonts) {
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const int g = GridSizeOf(state);
  const int slotCount = SlotCountOf(state);

  const QSize logical(g * kCellWidth + 2 * kPad, g * kCellHeight + 2 * kPad);
  QImage working(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)),
                 QImage::Format_RGB32);
  working.fill(kBackground);

  std::vector<bool> selected(size_t(g) * g, false);
  if (selectedSlot >= 0 && selectedSlot < slotCount) {
    const Slot& slot = state.Slots[selectedSlot];
    for (int i = 0; i < LengthOf(slot); ++i) {
      if (InGrid(slot.Cells[i], g)) selected[slot.Cells[i]] = true;
    }
  }

  {
    QPainter painter(&working);
    // Scaled by hand rather than through the image's device pixel ratio,
    // which a painter does not apply below 1 (a picture for a small screen).
    painter.scale(dpr, dpr);
    painter.translate(kPad, kPad);

    const QFontMetrics letterMetrics(fonts.letter, &working);
    const float letterWidth = float(letterMetrics.horizontalAdvance(QStringLiteral("ПРОШУ"))) * 0.2f;
    const int letterDx = int((float(kCellWidth) - letterWidth) * 0.5f);
    const CellTextPlaces places = PlaceCellText(fonts);
    painter.setFont(fonts.letter);

    // Column by column, each from the top: a later cell paints over the
    // border its neighbour drew into it.
    for (int c = 0; c < g * g; ++c) {
      const QRect cell(CellCorner(c, g), QSize(kCellWidth, kCellHeight));
      if (state.CellLetters[c].empty()) {
        painter.fillRect(cell, kBackground);
        continue;
      }
      painter.fillRect(cell, kLetterCell);
      const QPoint o = cell.topLeft();
      StrokeClosed(painter, {o, o + QPoint(0, kCellHeight), o + QPoint(kCellWidth, kCellHeight), o + QPoint(kCellWidth, 0)},
                   QColor(0, 0, 0));
      if (selected[c]) painter.fillRect(cell, kSelected);
      if (drawEnteredLetters && !state.EnteredLetters[c].empty()) {
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QPointF(o.x() + letterDx, o.y() + places.letterBaseline), ToQString(state.EnteredLetters[c]));
      }
    }

    const QFontMetricsF numberMetrics(fonts.number);
    painter.setFont(fonts.number);
    // Numbers already written per first cell: when two words start in one
    // cell, the later number goes to the top right corner.
    std::vector<int> numbersInCell(size_t(g) * g, 0);
    for (int j = 0; j < slotCount; ++j) {
      const Slot& slot = state.Slots[j];
      if (LengthOf(slot) == 0 || !InGrid(slot.Cells[0], g)) continue;
      const QPoint o = CellCorner(slot.Cells[0], g);
      const QString number = QString::number(j + 1);
      const bool first = numbersInCell[slot.Cells[0]]++ == 0;
      const double x = first ? places.numberLeft : places.numberRight - numberMetrics.horizontalAdvance(number);
      painter.setPen(kMark);
      painter.drawText(QPointF(o.x() + x, o.y() + places.numberBaseline), number);
      const QPoint tip = o + (IsHorizontal(state, j) ? QPoint(22, 2) : QPoint(2, 19));
      const QPoint barb = o + (IsHorizontal(state, j) ? QPoint(20, 4) : QPoint(4, 17));
      Stroke(painter, o + QPoint(2, 2), tip, kMark);
      Barb(painter, tip, barb, kMark);
    }
  }

  // The region copied is 8 pixels larger than the words' box, the picture 9:
  // the copy is enlarged by one pixel each way, sampled without smoothing.
  const WordsBox box = WordsBoundingBox(state);
  const QSize size = CrosswordPictureSize(state);
  const QRect source(box.minX + kPad - kCropMargin, box.minY + kPad - kCropMargin, size.width() - 1,
                     size.height() - 1);
  QImage picture(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)), QImage::Format_RGB32);
  picture.fill(kBackground);
  {
    QPainter painter(&picture);
    const QRectF deviceSource(source.x() * dpr, source.y() * dpr, source.width() * dpr, source.height() * dpr);
    painter.drawImage(QRectF(0, 0, picture.width(), picture.height()), working, deviceSource);
  }
  {
    QPainter painter(&picture);
    painter.scale(dpr, dpr);
    const int w = size.width(), h = size.height();
    StrokeClosed(painter, {QPoint(0, 0), QPoint(0, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 0)}, kLetterCell);
  }
  picture.setDevicePixelRatio(dpr);
  return picture;
}

QImage DrawCrossword(const CrosswordState& state, int selectedSlot, qreal devicePixelRatio) {
  return DrawCrosswordPicture(state, selectedSlot, true, devicePixelRatio);
}

QImage DrawNewCrossword(const CrosswordState& state, int selectedSlot, qreal devicePixelRatio) {
  return DrawCrosswordPicture(state, selectedSlot, false, devicePixelRatio);
}

}  // namespace zoreslov
