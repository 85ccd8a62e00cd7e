// The crossword file as bytes: 8604 Windows-1251 lines ended by CR LF, one
// value per line at a fixed position (picture size, GridSize, SlotCount, 100
// slot blocks of 66 lines, then CellLetters and EnteredLetters of cells
// 0–999). No magic word and no version: a value is found by its line number.
// A crossword with its own title has one line more, line 8605, the title: a
// reader of the fixed lines ignores what follows them, and a crossword
// without a title is written exactly as before.
// Standard C++ only, so the parser can be fuzzed and tested without disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/crossword_state.h"

namespace zoreslov {

inline constexpr int kCrosswordFileLines = 8604;
inline constexpr int kSlotBlockLines = 66;
inline constexpr int kFirstSlotLine = 5;     // 1-based line of slot 0's word
inline constexpr int kFirstCellLine = 6605;  // 1-based line of CellLetters[0]
inline constexpr int kTitleLine = 8605;      // 1-based line of the title, when there is one

// The crossword picture's size in pixels, carried in lines 1–2. Passed as read:
// any int32 value can come from a file, so the windows bound it before use.
struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const PictureSize&) const = default;
};

// Why a file was refused: the 1-based line that holds the offending value and
// a Russian sentence saying what is wrong with it. A file whose grid size or
// word count is no number at all (an empty file, a text, a picture) is not
// taken for a damaged crossword: `notCrossword` is then set as well, and the
// sentence says only that.
struct FormatProblem {
  bool refused = false;
  bool notCrossword = false;
  int line = 0;
  std::string messageUtf8;
};

// The whole file as bytes. A CR or LF inside a text value is written as a
// blank so that no value can shift the lines after it.
Bytes ComposeCrosswordFile(const CrosswordState& state, PictureSize size);

// Reads the stored parts of the state (GridSize, SlotCount, slots 0–99 except
// Coverage and CrossingSlot, CellLetters and EnteredLetters 0–999, Title,
// empty when the file has no line 8605) and the picture size. Accepts CR LF, CR or LF line ends; Windows-1251 unless a UTF-8
// or UTF-16 byte-order mark says otherwise; missing lines read as empty; lines
// after 8604 are ignored. A file that breaks the limits of the data model is
// refused and then neither `state` nor `size` changes: lines 3 and 4 holding
// numbers (a sign, digits and a fraction, blanks around them), GridSize 1–31,
// SlotCount 0–99 (the clue lines have no room for a hundredth word), and for
// every slot below SlotCount a Length of 1–30 and cells inside the grid at its
// first Length positions.
FormatProblem ParseCrosswordFile(std::string_view bytes, CrosswordState& state, PictureSize& size);

}  // namespace zoreslov
