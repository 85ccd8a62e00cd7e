// The crossword picture's geometry without drawing it: 40 × 35 cells, the
// bounding box of the words and the size of the picture cropped to them. The
// picture's size is stored in crossword files, so writing one needs no
// drawing library.
#pragma once

#include "core/crossword_state.h"

namespace zoreslov {

inline constexpr int kCellWidth = 40;
inline constexpr int kCellHeight = 35;
inline constexpr int kCropMargin = 4;  // the cropped picture reaches this far beyond the words

// Bounding box of the cells of all words in working-picture pixels; the
// right and bottom edges (maxX, maxY) are exclusive.
struct WordsBox {
  int minX = 1000;
  int minY = 1000;
  int maxX = 0;
  int maxY = 0;
};
WordsBox WordsBoundingBox(const CrosswordState& state);

struct PictureExtent {
  int width = 0;
  int height = 0;
};

// Logical size of the cropped picture: box width + 9 by box height + 9.
PictureExtent CroppedPictureExtent(const CrosswordState& state);

}  // namespace zoreslov
