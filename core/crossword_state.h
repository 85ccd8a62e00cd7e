// The one current crossword: grid size, slots with their words and clues,
// the solution and entered letters of every cell, the clue lines and the
// generator's working layout tables. Every layer reads and writes the same
// object; the capacities are fixed so that stored files and indexes stay
// within bounds whatever a run or a file does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zoreslov {

// Windows-1251 byte string, one byte per letter.
using Bytes = std::string;

inline constexpr int kSlotCapacity = 300;      // slot records held
inline constexpr int kStoredSlots = 100;       // slots reset at start-up and stored in files
inline constexpr int kSlotPositions = 30;      // letter positions per slot record
inline constexpr int kCellCapacity = 3000;     // per-cell strings held
inline constexpr int kStoredCells = 1000;      // cells reset and stored in files
inline constexpr int kClueLineCapacity = 100;  // ClueLines entries (entry 0 unused)
inline constexpr int kLayoutRows = 100;
inline constexpr int kLayoutColumns = 20;
inline constexpr int kStandardGridSize = 20;
inline constexpr int kMaxTitleBytes = 120;
inline constexpr int kMaxGridSize = 31;        // GridSize² must fit the stored cells

struct Slot {
  Bytes Word;
  std::array<char, kSlotPositions> Letters{};
  std::array<int32_t, kSlotPositions> Cells{};
  int32_t Length = 0;
  std::array<int32_t, kSlotPositions> Coverage{};
  int32_t Reserved1 = 0;
  int32_t Reserved2 = 0;
  // Indexed by cell number: the other slot that crosses this one there.
  std::vector<int32_t> CrossingSlot = std::vector<int32_t>(kStoredCells, 0);
  Bytes Clue;
  bool Filled = false;

  bool operator==(const Slot&) const = default;
};

using LayoutTable = std::array<std::array<int32_t, kLayoutColumns>, kLayoutRows>;

struct CrosswordState {
  int32_t GridSize = 0;
  int32_t SlotCount = 0;
  std::vector<Slot> Slots = std::vector<Slot>(kSlotCapacity);
  LayoutTable LayoutCells{};
  LayoutTable SlotCells{};
  std::vector<Bytes> CellLetters = std::vector<Bytes>(kCellCapacity);
  std::vector<Bytes> EnteredLetters = std::vector<Bytes>(kCellCapacity);
  std::vector<Bytes> ClueLines = std::vector<Bytes>(kClueLineCapacity);
  int32_t VariantCounter = 0;
  bool InterruptRequested = false;
  // The person's own title of the crossword (Windows-1251, one line of at most
  // kMaxTitleBytes, trimmed); empty for none, when pages say what it is.
  Bytes Title;
};

// Start-up reset: only slots 0–99 and cells 0–999 are touched (and the title
// emptied), and a slot's Clue, Coverage and CrossingSlot keep their values.
void ClearCrosswordState(CrosswordState& state);

// A slot is horizontal when its cells step by GridSize, vertical when they step by 1.
bool IsHorizontal(const CrosswordState& state, int slot);

// A title as the state keeps it: CR, LF and other control characters become
// blanks, the text is trimmed and cut to kMaxTitleBytes.
Bytes NormalisedTitle(std::string_view title);

}  // namespace zoreslov
