// Where the solving window's parts go: the picture at the top left, the clue
// lists with the words' squares to its right, the clue box across the
// bottom. The window is sized from the picture and the lists; when that does
// not fit the screen's available area, the picture is drawn at a smaller
// scale and the lists scroll, so that the whole window, title bar included,
// fits.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zoreslov {

inline constexpr int kSolvingGridGap = 10;
inline constexpr int kSolvingPanelHeight = 132;
// The outer size is planned before the window manager has framed the window;
// this is the frame's share of it then (two borders, and the title bar with
// the top border), generous for the usual desktops.
inline constexpr QSize kDesignedFrame(16, 39);
// Below this the picture would be too small to read; the window then leaves
// the screen rather than shrink further.
inline constexpr double kSmallestPictureScale = 0.35;

struct SolvingWindowLayout {
  double pictureScale = 1.0;  // drawn size / own size of the picture
  QSize client;
  QRect picture;
  QRect grid;
  QRect panel;
};

// `pictureSize`: the picture's own size; `listSize`: the size that shows the
// clue lists whole; `available`: the screen's available area; `frame`: how
// much the window's frame adds to the client size. The lists are as wide as
// they ask, at least as high as the picture and at most as high as fits.
SolvingWindowLayout LayOutSolvingWindow(QSize pictureSize, QSize listSize, QSize available, QSize frame);

// The top left corner that centres a window of outer size `outer` on
// `available`, kept inside it at the top and left so the title bar can be reached.
QPoint CentredPlace(QSize outer, const QRect& available);

}  // namespace zoreslov
