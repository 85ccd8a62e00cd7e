// The crossword picture of the solving window: the grid model drawn by the
// grid painter in its screen look (render/grid_painter.h), cropped to the
// words' squares with a black margin and a white frame. Its own size in
// logical pixels is that of 40 × 35 squares (core/picture_geometry.h); it is
// drawn at any scale straight onto the device's pixels, so that on a small
// screen every square keeps its outline and the numbers stay readable.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

#include "core/crossword_state.h"
#include "core/picture_geometry.h"

namespace zoreslov {

// Logical size of the cropped picture: box width + 9 by box height + 9.
QSize CrosswordPictureSize(const CrosswordState& state);

// The cell under a point of the cropped picture (logical pixels), when it is
// a cell of a word; -1 for the background and outside the picture.
int CellAtPicturePoint(const CrosswordState& state, QPointF point);

// Draws the cropped picture for the selected slot (an index out of range
// highlights nothing). The image has devicePixelRatio() == scale and a
// logical size of CrosswordPictureSize(state).
QImage DrawCrosswordPicture(const CrosswordState& state, int selectedSlot, bool drawEnteredLetters,
                            qreal scale = 1.0);

// The two drawings of the solving window: with and without entered letters.
QImage DrawCrossword(const CrosswordState& state, int selectedSlot, qreal scale = 1.0);
QImage DrawNewCrossword(const CrosswordState& state, int selectedSlot, qreal scale = 1.0);

}  // namespace zoreslov
