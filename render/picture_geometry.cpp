/*
 * Finds the pixel size of the crossword picture from the slots' cells alone, with no painting.
 * Only the first and last cells of each word are taken: their corners, and their far edges one
 * cell width and height beyond, widen a shared bounding box. The size is that box plus the crop
 * margin on both sides.
 */
#include <algorithm>

#include "render/crossword_picture.h"
#include "render/picture_geometry.h"

namespace zoreslov {

using namespace picture_geometry;

WordsBox WordsBoundingBox(const CrosswordState& state) {
  const int g = GridSizeOf(state);
  WordsBox box;
  bool any = false;
  for (int j = 0; j < SlotCountOf(state); ++j) {
    const Slot& slot = state.Slots[j];
    const int length = LengthOf(slot);
    // Empty slots add nothing.
    if (length == 0) continue;
    const int first = slot.Cells[0];
    const int last = slot.Cells[length - 1];
    // A word whose first or last cell lies off the grid is left out entirely.
    if (!InGrid(first, g) || !InGrid(last, g)) continue;
    const QPoint f = CellCorner(first, g);
    const QPoint l = CellCorner(last, g);
    box.minX = std::min({box.minX, f.x(), l.x()});
    box.minY = std::min({box.minY, f.y(), l.y()});
    box.maxX = std::max({box.maxX, f.x() + kCellWidth, l.x() + kCellWidth});
    box.maxY = std::max({box.maxY, f.y() + kCellHeight, l.y() + kCellHeight});
    any = true;
  }
  // With no usable word the box is zero, and the picture is 2 × kCropMargin + 1 = 9 pixels each
  // way.
  if (!any) return WordsBox{0, 0, 0, 0};
  return box;
}

QSize CrosswordPictureSize(const CrosswordState& state) {
  const WordsBox box = WordsBoundingBox(state);
  // For a box 100 pixels wide the picture is 100 + 8 + 1 = 109 wide.
  return {box.maxX - box.minX + 2 * kCropMargin + 1, box.maxY - box.minY + 2 * kCropMargin + 1};
}

}  // namespace zoreslov
