/*
 * Finds the pixel box around every word's cells and derives the cropped picture size from it.
 * CroppedPictureExtent calls WordsBoundingBox and adds the margin on both sides plus one pixel.
 */
#include "core/picture_geometry.h"

#include <algorithm>

namespace zoreslov {

WordsBox WordsBoundingBox(const CrosswordState& state) {
  // Bad data must not read outside the tables.
  const int g = std::clamp(state.GridSize, 0, kMaxGridSize);
  const int slotCount = std::clamp(state.SlotCount, 0, kSlotCapacity);
  const auto inGrid = [g](int cell) { return cell >= 0 && cell < g * g; };
  WordsBox box;
  bool any = false;
  for (int j = 0; j < slotCount; ++j) {
    const Slot& slot = state.Slots[j];
    const int length = std::clamp(slot.Length, 0, kSlotPositions);
    if (length == 0) continue;
    const int first = slot.Cells[0];
    const int last = slot.Cells[length - 1];
    if (!inGrid(first) || !inGrid(last)) continue;
    // Cell number = column × GridSize + row.
    for (const int cell : {first, last}) {
      const int x = cell / g * kCellWidth;
      const int y = cell % g * kCellHeight;
      box.minX = std::min(box.minX, x);
      box.minY = std::min(box.minY, y);
      box.maxX = std::max(box.maxX, x + kCellWidth);
      box.maxY = std::max(box.maxY, y + kCellHeight);
    }
    any = true;
  }
  // With no usable slot, the 1000 minimums would give a negative extent; the zero box gives a 9 ×
  // 9 picture instead.
  if (!any) return WordsBox{0, 0, 0, 0};
  return box;
}

PictureExtent CroppedPictureExtent(const CrosswordState& state) {
  const WordsBox box = WordsBoundingBox(state);
  return {box.maxX - box.minX + 2 * kCropMargin + 1, box.maxY - box.minY + 2 * kCropMargin + 1};
}

}  // namespace zoreslov
