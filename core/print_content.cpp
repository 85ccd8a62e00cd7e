/*
 * Builds the print variants from a copy of the state. Screen keeps the copy as it is, Clean
 * empties every entered letter, and Answers then fills each grid cell's entered letter from
 * CellLetters.
 */
#include "core/print_content.h"

#include <algorithm>

namespace zoreslov {

CrosswordState StateForPrintContent(const CrosswordState& state, PrintContent content) {
  CrosswordState copy = state;
  if (content == PrintContent::Screen) return copy;
  const int size = std::clamp(state.GridSize, 0, kMaxGridSize);
  const int cells = std::min(size * size, kCellCapacity);
  // Every entry is cleared, including cells beyond the grid; only the first GridSize² cells (at
  // most kCellCapacity) get answers back.
  for (Bytes& letter : copy.EnteredLetters) letter.clear();
  if (content == PrintContent::Answers) {
    for (int c = 0; c < cells; ++c) copy.EnteredLetters[c] = copy.CellLetters[c];
  }
  return copy;
}

int SelectedSlotForPrintContent(PrintContent content, int selectedSlot) {
  return content == PrintContent::Screen ? selectedSlot : -1;
}

std::optional<PrintContent> ParsePrintContent(std::string_view name) {
  if (name == "screen") return PrintContent::Screen;
  if (name == "clean") return PrintContent::Clean;
  if (name == "answers") return PrintContent::Answers;
  return std::nullopt;
}

}  // namespace zoreslov
