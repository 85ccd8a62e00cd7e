// Reading a drawn crossword picture by working-grid cells: where a cell of the
// uncropped grid lands in the cropped picture, what colours a region holds,
// and where two drawings differ.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdlib>
#include <vector>

#include "core/crossword_state.h"
#include "render/crossword_picture.h"
#include "render/grid_painter.h"

namespace zoreslov::testing {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kYellow(255, 255, 0);
// The numbers and arrows.
inline const QColor kRed = kScreenMark;

// A point given in working-picture pixels (the whole grid at 40 × 35 per
// cell), in the cropped picture's logical pixels.
inline QPoint ToPicture(const CrosswordState& state, QPoint working) {
  const WordsBox box = WordsBoundingBox(state);
  return working - QPoint(box.minX - 4, box.minY - 4);
}

inline QPoint CellCorner(const CrosswordState& state, int column, int row) {
  return ToPicture(state, QPoint(column * kCellWidth, row * kCellHeight));
}

// The cell's inside, clear of its borders.
inline QRect CellInside(const CrosswordState& state, int column, int row) {
  return QRect(CellCorner(state, column, row) + QPoint(4, 4), QSize(kCellWidth - 8, kCellHeight - 8));
}

inline QColor At(const QImage& picture, QPoint logical) {
  const qreal dpr = picture.devicePixelRatio();
  return picture.pixelColor(int(logical.x() * dpr), int(logical.y() * dpr));
}

// Pixels of the region (logical) that are dark: every channel below 100.
inline int DarkPixels(const QImage& picture, QRect logical) {
  const qreal dpr = picture.devicePixelRatio();
  int count = 0;
  for (int y = int(logical.top() * dpr); y < int((logical.bottom() + 1) * dpr); ++y) {
    for (int x = int(logical.left() * dpr); x < int((logical.right() + 1) * dpr); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++count;
    }
  }
  return count;
}

inline int PixelsOf(const QImage& picture, QRect logical, const QColor& colour) {
  const qreal dpr = picture.devicePixelRatio();
  int count = 0;
  for (int y = int(logical.top() * dpr); y < int((logical.bottom() + 1) * dpr); ++y) {
    for (int x = int(logical.left() * dpr); x < int((logical.right() + 1) * dpr); ++x) {
      if (picture.pixelColor(x, y) == colour) ++count;
    }
  }
  return count;
}

// Pixels where two images of the same size differ by more than a faint
// edge of smoothing.
inline std::vector<bool> Differ(const QImage& a, const QImage& b) {
  std::vector<bool> differ(size_t(a.width()) * size_t(a.height()), false);
  const auto apart = [](int p, int q) { return std::abs(p - q) > 48; };
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      differ[size_t(y) * size_t(a.width()) + size_t(x)] = apart(qRed(p[x]), qRed(q[x])) ||
                                                         apart(qGreen(p[x]), qGreen(q[x])) ||
                                                         apart(qBlue(p[x]), qBlue(q[x]));
    }
  }
  return differ;
}

}  // namespace zoreslov::testing
