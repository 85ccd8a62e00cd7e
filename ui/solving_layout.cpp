#include "ui/solving_layout.h"

#include <algorithm>
#include <cmath>

namespace zoreslov {
namespace {

// The client size the designed rule gives for a picture of this size.
QSize DesignedClient(QSize picture) {
  return {kSolvingGridWidth + picture.width() + 30 - kDesignedFrame.width(),
          picture.height() + kSolvingPanelHeight + 40 - kDesignedFrame.height()};
}

QSize Scaled(QSize size, double scale) {
  return {int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))};
}

}  // namespace

SolvingWindowLayout LayOutSolvingWindow(QSize pictureSize, QSize available, QSize frame) {
  SolvingWindowLayout layout;
  const QSize room = available - frame;
  const QSize designed = DesignedClient(pictureSize);
  if (!pictureSize.isEmpty() && (designed.width() > room.width() || designed.height() > room.height())) {
    // What the window needs besides the picture stays; the picture takes the rest.
    const QSize besides = designed - pictureSize;
    const double byWidth = double(room.width() - besides.width()) / pictureSize.width();
    const double byHeight = double(room.height() - besides.height()) / pictureSize.height();
    layout.pictureScale = std::clamp(std::min(byWidth, byHeight), kSmallestPictureScale, 1.0);
    // The drawn picture is rounded up to whole pixels; keep it inside the room.
    while (layout.pictureScale > kSmallestPictureScale) {
      const QSize client = DesignedClient(Scaled(pictureSize, layout.pictureScale));
      if (client.width() <= room.width() && client.height() <= room.height()) break;
      layout.pictureScale = std::max(kSmallestPictureScale, layout.pictureScale - 0.5 / pictureSize.height());
    }
  }
  const QSize picture = Scaled(pictureSize, layout.pictureScale);
  layout.client = DesignedClient(picture);
  layout.picture = QRect(QPoint(0, 0), picture);
  layout.grid = QRect(picture.width() + kSolvingGridGap, 0, kSolvingGridWidth, picture.height());
  layout.panel = QRect(0, layout.client.height() - kSolvingPanelHeight, layout.client.width(), kSolvingPanelHeight);
  return layout;
}

std::array<int, 3> FitColumnWidths(const std::array<int, 3>& designed, QSize inner, int rowCount, int rowHeight,
                                   int scrollBarWidth) {
  const bool scrolls = rowCount * rowHeight > inner.height();
  const int width = inner.width() - (scrolls ? scrollBarWidth : 0);
  const int answer = std::clamp(width - designed[0] - designed[2], 0, designed[1]);
  return {designed[0], answer, designed[2]};
}

}  // namespace zoreslov
