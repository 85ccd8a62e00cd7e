// Where the solving window's parts go: the picture at the top left, the
// answer grid to its right as high as the picture, the clue box across the
// bottom. The designed window is sized from the picture; when that does not
// fit the screen's available area, the picture is drawn at a smaller scale
// so that the whole window, grid and clue box included, fits.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace zoreslov {

inline constexpr int kSolvingGridWidth = 241;
inline constexpr int kSolvingGridGap = 10;
inline constexpr int kSolvingPanelHeight = 132;
// The designed window is stated for the outer size; this is the frame's
// share of it on the system it was designed for (two borders, and the title
// bar with the top border).
inline constexpr QSize kDesignedFrame(16, 39);
// Below this the picture would be too small to read; the window then leaves
// the screen rather than shrink further.
inline constexpr double kSmallestPictureScale = 0.35;

struct SolvingWindowLayout {
  double pictureScale = 1.0;  // drawn size / designed size of the picture
  QSize client;
  QRect picture;
  QRect grid;
  QRect panel;
};

// `pictureSize`: the picture's own size; `available`: the screen's available
// area; `frame`: how much the window's frame adds to the client size.
SolvingWindowLayout LayOutSolvingWindow(QSize pictureSize, QSize available, QSize frame);

// Column widths of the answer grid (number, answer, mark) for a grid whose
// inside is `inner` and that holds `rowCount` rows of `rowHeight`: when the
// rows need the vertical scroll bar (`scrollBarWidth` wide), the answer
// column gives up the room, so the mark column is always in view and no
// horizontal scroll bar is needed. The answer column is never wider than
// designed.
std::array<int, 3> FitColumnWidths(const std::array<int, 3>& designed, QSize inner, int rowCount, int rowHeight,
                                   int scrollBarWidth);

}  // namespace zoreslov
