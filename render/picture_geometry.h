// Where the crossword picture's cells lie, shared by the drawing and by the
// picture-size arithmetic. The arithmetic lives in its own file without any
// painting, so that a program that only needs the size (the command-line
// tool writing crossword files) links no graphics library.
#pragma once

#include <QPoint>
#include <algorithm>

#include "core/crossword_state.h"
#include "render/crossword_picture.h"

namespace zoreslov::picture_geometry {

inline constexpr int kCropMargin = 4;  // the copied region reaches this far beyond the words
// The working picture carries a black margin of kCropMargin on every side, so
// a word on the grid's edge crops onto black, like the background around it.
inline constexpr int kPad = kCropMargin;

// Bad data must not draw outside the grid or read outside the tables.
inline int GridSizeOf(const CrosswordState& state) { return std::clamp(state.GridSize, 0, kMaxGridSize); }
inline int SlotCountOf(const CrosswordState& state) { return std::clamp(state.SlotCount, 0, kSlotCapacity); }
inline int LengthOf(const Slot& slot) { return std::clamp(slot.Length, 0, kSlotPositions); }

inline bool InGrid(int cell, int g) { return cell >= 0 && cell < g * g; }

inline QPoint CellCorner(int cell, int g) { return {cell / g * kCellWidth, cell % g * kCellHeight}; }

}  // namespace zoreslov::picture_geometry
