/*
 * Computes the solving window's layout: a picture scale that lets the picture, lists and clue box
 * fit the available area minus the frame, then the client size and the three rectangles from that
 * scale, plus a centred position clamped to the available area.
 */
#include "ui/solving_layout.h"

#include <algorithm>
#include <cmath>

namespace zoreslov {
namespace {

constexpr int kRightMargin = 4;
constexpr int kPanelGap = 4;

QSize Scaled(QSize size, double scale) {
  return {int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))};
}

}  // namespace

SolvingWindowLayout LayOutSolvingWindow(QSize pictureSize, QSize listSize, QSize available, QSize frame) {
  SolvingWindowLayout layout;
  const QSize room = available - frame;
  // What the window needs besides the picture: the lists beside it, the clue box under it.
  const QSize besides(kSolvingGridGap + listSize.width() + kRightMargin, kPanelGap + kSolvingPanelHeight);
  if (!pictureSize.isEmpty()) {
    const double byWidth = double(room.width() - besides.width()) / pictureSize.width();
    const double byHeight = double(room.height() - besides.height()) / pictureSize.height();
    // The scale is never above 1, so a picture is never enlarged, nor below kSmallestPictureScale.
    layout.pictureScale = std::clamp(std::min(byWidth, byHeight), kSmallestPictureScale, 1.0);
    // The drawn picture is rounded up to whole pixels; keep it inside the room.
    while (layout.pictureScale > kSmallestPictureScale) {
      const QSize total = Scaled(pictureSize, layout.pictureScale) + besides;
      if (total.width() <= room.width() && total.height() <= room.height()) break;
      // Each step shrinks the drawn height by about half a pixel; e.g. a picture 400 high steps by
      // 0.00125 until the rounded-up size fits.
      layout.pictureScale = std::max(kSmallestPictureScale, layout.pictureScale - 0.5 / pictureSize.height());
    }
  }
  const QSize picture = Scaled(pictureSize, layout.pictureScale);
  const int listHeight =
      std::max(picture.height(), std::min(listSize.height(), room.height() - besides.height()));
  layout.client = QSize(picture.width() + besides.width(), listHeight + besides.height());
  layout.picture = QRect(QPoint(0, 0), picture);
  layout.grid = QRect(picture.width() + kSolvingGridGap, 0, listSize.width(), listHeight);
  layout.panel = QRect(0, layout.client.height() - kSolvingPanelHeight, layout.client.width(), kSolvingPanelHeight);
  return layout;
}

QPoint CentredPlace(QSize outer, const QRect& available) {
  const QPoint corner = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
  // Only the top and left are clamped; a window larger than the area still runs past its right or
  // bottom.
  return {std::max(corner.x(), available.left()), std::max(corner.y(), available.top())};
}

}  // namespace zoreslov
