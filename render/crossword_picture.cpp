/*
 * Draws the cropped crossword as a screen picture and maps picture points back to cells. Both the
 * point lookup and the drawing build a GridModel from the state and place its squares kCropMargin
 * in from the top-left corner, kCellWidth by kCellHeight each, so a point and the painted square
 * agree. DrawCrossword and DrawNewCrossword differ only in whether entered letters are painted.
 */
#include "render/crossword_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/grid_model.h"
#include "render/grid_painter.h"

namespace zoreslov {

QSize CrosswordPictureSize(const CrosswordState& state) {
  const PictureExtent extent = CroppedPictureExtent(state);
  return {extent.width, extent.height};
}

int CellAtPicturePoint(const CrosswordState& state, QPointF point) {
  const QSize size = CrosswordPictureSize(state);
  // Points outside the picture give -1 before any grid model is built.
  if (point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height()) return -1;
  const GridModel grid = BuildGridModel(state);
  const QPointF inBox = point - QPointF(kCropMargin, kCropMargin);
  // Points in the margin left of or above the box must be caught here, since int() truncates
  // toward zero and would put them in column or row 0.
  if (inBox.x() < 0 || inBox.y() < 0) return -1;
  const int square = grid.SquareAt(int(inBox.x()) / kCellWidth, int(inBox.y()) / kCellHeight);
  // A place without a square gives -1; otherwise the square's cell index.
  return square < 0 ? -1 : grid.squares[size_t(square)].cell;
}

QImage DrawCrosswordPicture(const CrosswordState& state, int selectedSlot, bool drawEnteredLetters, qreal scale) {
  // A zero or negative scale is drawn at scale 1.
  const qreal s = scale > 0 ? scale : 1.0;
  const QSize size = CrosswordPictureSize(state);
  // The size is rounded up at the scale and kept at least 1×1; a width of 101 at scale 1.5 gives
  // 152 pixels.
  QImage picture(std::max(1, int(std::ceil(size.width() * s))), std::max(1, int(std::ceil(size.height() * s))),
                 QImage::Format_RGB32);
  picture.fill(kScreenGround);
  const GridModel grid = BuildGridModel(state);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    GridDrawing drawing;
    drawing.look = GridLook::Screen;
    // Words keep slot order in the model, one per slot.
    drawing.selectedWord = selectedSlot >= 0 && selectedSlot < int(grid.words.size()) ? selectedSlot : -1;
    drawing.letters = drawEnteredLetters;
    drawing.family = QFont(QStringLiteral("Arial"));
    PaintGrid(painter, grid, {QPointF(kCropMargin * s, kCropMargin * s), kCellWidth * s, kCellHeight * s}, drawing);
    // The white frame: two pixels at the picture's own size on the left and
    // top, three on the right and bottom, at least one device pixel.
    const int w = picture.width(), h = picture.height();
    // At scale 1.5 the near edge is lround(3) = 3 pixels and the far edge lround(4.5) = 5.
    const int near = std::max(1, int(std::lround(2 * s))), far = std::max(1, int(std::lround(3 * s)));
    painter.fillRect(QRect(0, 0, w, near), kScreenSquare);
    painter.fillRect(QRect(0, 0, near, h), kScreenSquare);
    painter.fillRect(QRect(0, h - far, w, far), kScreenSquare);
    painter.fillRect(QRect(w - far, 0, far, h), kScreenSquare);
  }
  // With the ratio set to the scale, the image lays out at its unscaled size while holding scaled
  // pixels.
  picture.setDevicePixelRatio(s);
  return picture;
}

QImage DrawCrossword(const CrosswordState& state, int selectedSlot, qreal scale) {
  return DrawCrosswordPicture(state, selectedSlot, true, scale);
}

QImage DrawNewCrossword(const CrosswordState& state, int selectedSlot, qreal scale) {
  return DrawCrosswordPicture(state, selectedSlot, false, scale);
}

}  // namespace zoreslov
