// The crossword picture: white 40 × 35 cells with black borders on a black
// ground, the selected word in yellow, each word's number and direction arrow
// in red in its first cell, and the letters the solver entered. The numbers
// stand small in the cell's top corners and the letter below them, so that a
// number never covers a letter at any device pixel ratio. The working
// picture covers the whole grid; the result is cropped to the words' bounding
// box plus a white frame. Geometry is in logical pixels and fonts are sized in
// pixels, so the picture is the same on every screen; a device pixel ratio
// above 1 draws the same picture with more device pixels.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>

#include "core/crossword_state.h"
#include "core/picture_geometry.h"

namespace zoreslov {

struct PictureFonts {
  QFont letter;  // "Arial", bold, 21 px, black
  QFont number;  // "Arial", bold, 10 px, red
};

PictureFonts DefaultPictureFonts();

// Logical size of the cropped picture: box width + 9 by box height + 9.
QSize CrosswordPictureSize(const CrosswordState& state);

// The cell under a point of the cropped picture (logical pixels), when it is
// a cell of a word; -1 for the background and outside the picture.
int CellAtPicturePoint(const CrosswordState& state, QPointF point);

// Draws the cropped picture for the selected slot. Needs at least one slot and
// 0 ≤ selectedSlot < SlotCount (an out-of-range index highlights nothing).
// The image has devicePixelRatio() == devicePixelRatio and a logical size of
// CrosswordPictureSize(state).
QImage DrawCrosswordPicture(const CrosswordState& state, int selectedSlot, bool drawEnteredLetters,
                            qreal devicePixelRatio = 1.0, const PictureFonts& fonts = DefaultPictureFonts());

// The two drawings of the solving window: with and without entered letters.
QImage DrawCrossword(const CrosswordState& state, int selectedSlot, qreal devicePixelRatio = 1.0);
QImage DrawNewCrossword(const CrosswordState& state, int selectedSlot, qreal devicePixelRatio = 1.0);

}  // namespace zoreslov
