/*
 * Reads and writes the solver's letters in EnteredLetters through slot records whose indices,
 * lengths and cells are clamped or checked first, so damaged data reads as empty. SetSquare is the
 * only writer: TypeLetter, RevealWord and RevealLetter call it and merge the slots it reports.
 * Checks compare a slot's squares, with Ё folded to Е, against the NormalisedAnswer of its Word
 * folded the same way. Click and cell lookups scan every slot with SquareAtCell.
 */
#include "core/solving.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

constexpr unsigned char kCapitalA = 0xC0;  // А; the capitals run to Я, 0xDF
constexpr unsigned char kSmallYa = 0xFF;   // я
constexpr char kCapitalYo = '\xA8';        // Ё
constexpr char kSmallYo = '\xB8';          // ё
constexpr char kCapitalYe = '\xC5';        // Е

// Latin keys and the Russian capitals on the same keys of the ЙЦУКЕН layout.
std::array<char, 128> RussianOnLatinKeys() {
  const std::string_view latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`{}:\"<>~";
  const Bytes russian = Utf8ToCp1251("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЕХЪЖЭБЮЕ");
  std::array<char, 128> table{};
  // Position i of the Latin string maps to position i of the converted Russian string. Keys not
  // listed stay 0, so TypedLetter gives 0 for them.
  for (size_t i = 0; i < latin.size() && i < russian.size(); ++i) table[static_cast<size_t>(latin[i])] = russian[i];
  return table;
}

bool InGrid(const CrosswordState& state, int32_t cell) {
  // Also checked against kCellCapacity, so a GridSize too large for the table cannot index past
  // it.
  return cell >= 0 && cell < state.GridSize * state.GridSize && cell < kCellCapacity;
}

bool ValidSlot(const CrosswordState& state, int slot) {
  return slot >= 0 && slot < std::min<int32_t>(state.SlotCount, kSlotCapacity);
}

// The letter a cell holds, 0 for none: files and older versions left blanks
// in cells that hold nothing.
char CellLetter(const CrosswordState& state, int32_t cell) {
  if (!InGrid(state, cell)) return 0;
  const Bytes& entry = state.EnteredLetters[cell];
  // An entry of one byte above 32 counts as a letter; an empty, blank or multi-byte entry reads as
  // no letter.
  return entry.size() == 1 && static_cast<unsigned char>(entry[0]) > 32 ? entry[0] : 0;
}

char FoldYo(char letter) { return letter == kCapitalYo || letter == kSmallYo ? kCapitalYe : letter; }

// The slot's word as its squares should hold it: capitals, Ё as Е.
Bytes SquaresWord(const CrosswordState& state, int slot) {
  Bytes word = NormalisedAnswer(state.Slots[slot].Word);
  std::transform(word.begin(), word.end(), word.begin(), FoldYo);
  return word;
}

void AddChanged(std::vector<int>& changed, int slot) {
  // Keeps the order in which slots were first seen; negative slots are dropped.
  if (slot >= 0 && std::find(changed.begin(), changed.end(), slot) == changed.end()) changed.push_back(slot);
}

}  // namespace

char TypedLetter(char typed) {
  const auto byte = static_cast<unsigned char>(typed);
  // Ё is tested first because its bytes lie outside the 0xC0 … 0xFF range checked next.
  if (typed == kCapitalYo || typed == kSmallYo) return kCapitalYe;
  if (byte >= kCapitalA && byte <= kSmallYa) return UpperCp1251(typed);
  if (byte < 128) {
    static const std::array<char, 128> onLatinKeys = RussianOnLatinKeys();
    // Latin capitals are lowered so that Shift gives the same letter; the shifted punctuation keys
    // have their own table entries.
    const char lower = typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed - 'A' + 'a') : typed;
    return onLatinKeys[static_cast<unsigned char>(lower)];
  }
  return 0;
}

int SquareCount(const CrosswordState& state, int slot) {
  if (!ValidSlot(state, slot)) return 0;
  return std::clamp<int32_t>(state.Slots[slot].Length, 0, kSlotPositions);
}

Bytes SquareLetters(const CrosswordState& state, int slot) {
  const int count = SquareCount(state, slot);
  Bytes letters(count, kEmptySquare);
  for (int j = 0; j < count; ++j) {
    if (const char letter = CellLetter(state, state.Slots[slot].Cells[j])) letters[j] = letter;
  }
  return letters;
}

int FirstEmptySquare(const CrosswordState& state, int slot) {
  const Bytes letters = SquareLetters(state, slot);
  return static_cast<int>(std::find(letters.begin(), letters.end(), kEmptySquare) - letters.begin());
}

std::vector<int> SetSquare(CrosswordState& state, int slot, int position, char letter) {
  // An invalid slot has SquareCount 0, so this test rejects it too.
  if (position < 0 || position >= SquareCount(state, slot)) return {};
  const int32_t cell = state.Slots[slot].Cells[position];
  if (!InGrid(state, cell)) return {};
  const char now = CellLetter(state, cell);
  const char wanted = letter == kEmptySquare ? 0 : letter;
  // Writing what is already there reports nothing, so callers redraw nothing.
  if (now == wanted) return {};
  if (wanted == 0) {
    state.EnteredLetters[cell].clear();
  } else {
    state.EnteredLetters[cell] = Bytes(1, wanted);
  }
  // Every word through the square: the crossing one, and in a line where one
  // word's last letter is the next word's first, that word too.
  std::vector<int> changed{slot};
  const int slotCount = std::clamp<int32_t>(state.SlotCount, 0, kSlotCapacity);
  // All slots are scanned; the slot itself matches again, and AddChanged drops the repeat.
  for (int s = 0; s < slotCount; ++s) {
    if (SquareAtCell(state, s, cell) >= 0) AddChanged(changed, s);
  }
  return changed;
}

TypingCaret TypingStart(int position) {
  // Position 0 or below starts Open at square 0; any later square starts WholeWord.
  return {std::max(0, position), position <= 0 ? TypingRun::Open : TypingRun::WholeWord};
}

TypedResult TypeLetter(CrosswordState& state, int slot, TypingCaret caret, char letter) {
  TypedResult result;
  result.caret = caret;
  const int count = SquareCount(state, slot);
  if (letter == 0 || letter == kEmptySquare || caret.position < 0 || caret.position >= count) return result;
  const Bytes squares = SquareLetters(state, slot);
  const auto emptyFrom = [&](int from) {
    for (int j = from; j < count; ++j) {
      if (squares[j] == kEmptySquare) return j;
    }
    return -1;
  };
  int at = caret.position;
  const char there = squares[at];
  // With squares К_Т, caret 0 and Open: typing К gives WholeWord, while typing М gives
  // MissingLetters and sends the letter to square 1.
  if (there != kEmptySquare && caret.run == TypingRun::Open) {
    // With no empty square left there is nothing missing: the word is typed over.
    caret.run = there == letter || emptyFrom(at) < 0 ? TypingRun::WholeWord : TypingRun::MissingLetters;
  }
  if (there != kEmptySquare && caret.run == TypingRun::MissingLetters) {
    const int empty = emptyFrom(at);
    // With no empty square from the caret on, the letter overwrites the caret's square.
    if (empty >= 0) at = empty;
  }
  result.written = at;
  result.changedSlots = SetSquare(state, slot, at, letter);
  int next = at + 1;
  if (caret.run == TypingRun::MissingLetters) {
    // squares is the snapshot taken before writing, and the search starts after the written
    // square. In the example, square 2 holds Т, so the caret goes to 3, past the end.
    const int empty = emptyFrom(next);
    next = empty >= 0 ? empty : count;
  }
  result.caret = {next, caret.run};
  return result;
}

Bytes SquaresMark(const CrosswordState& state, int slot) {
  Bytes letters = SquareLetters(state, slot);
  if (letters.empty() || letters.find(kEmptySquare) != Bytes::npos) return {};
  std::transform(letters.begin(), letters.end(), letters.begin(), FoldYo);
  return letters == SquaresWord(state, slot) ? Bytes(kMarkRight) : Bytes(kMarkWrong);
}

bool CrosswordSolved(const CrosswordState& state) {
  const int slotCount = std::clamp<int32_t>(state.SlotCount, 0, kSlotCapacity);
  // No slots means not solved, so an empty crossword never reports success.
  if (slotCount == 0) return false;
  for (int s = 0; s < slotCount; ++s) {
    if (SquaresMark(state, s) != kMarkRight) return false;
  }
  return true;
}

std::vector<int> RevealWord(CrosswordState& state, int slot) {
  if (!ValidSlot(state, slot)) return {};
  const Bytes word = SquaresWord(state, slot);
  // Squares past the word's length, and letters past the slot's length, are left alone.
  const int count = std::min<int>(SquareCount(state, slot), static_cast<int>(word.size()));
  std::vector<int> changed;
  for (int j = 0; j < count; ++j) {
    for (const int s : SetSquare(state, slot, j, word[j])) AddChanged(changed, s);
  }
  return changed;
}

RevealedLetter RevealLetter(CrosswordState& state, int slot) {
  if (!ValidSlot(state, slot)) return {};
  const Bytes word = SquaresWord(state, slot);
  const int count = std::min<int>(SquareCount(state, slot), static_cast<int>(word.size()));
  RevealedLetter result;
  for (int j = 0; j < count; ++j) {
    const int32_t cell = state.Slots[slot].Cells[j];
    // Cells outside the grid and squares already right (Ё read as Е) are skipped; only the first
    // other square is written.
    if (!InGrid(state, cell) || FoldYo(CellLetter(state, cell)) == word[j]) continue;
    result.position = j;
    result.changedSlots = SetSquare(state, slot, j, word[j]);
    break;
  }
  return result;
}

SlotsAtCell SlotsThroughCell(const CrosswordState& state, int cell) {
  SlotsAtCell found;
  if (!InGrid(state, cell)) return found;
  const int slotCount = std::clamp<int32_t>(state.SlotCount, 0, kSlotCapacity);
  for (int s = 0; s < slotCount; ++s) {
    if (SquareAtCell(state, s, cell) < 0) continue;
    int& direction = IsHorizontal(state, s) ? found.across : found.down;
    // The first slot found in each direction is kept; later ones through the same cell are
    // ignored.
    if (direction < 0) direction = s;
  }
  return found;
}

int SquareAtCell(const CrosswordState& state, int slot, int cell) {
  const int count = SquareCount(state, slot);
  if (count == 0) return -1;
  const auto& cells = state.Slots[slot].Cells;
  // Only the first count cells are searched, so unused entries of Cells never match.
  const auto found = std::find(cells.begin(), cells.begin() + count, cell);
  return found == cells.begin() + count ? -1 : static_cast<int>(found - cells.begin());
}

// With across slot 3 and down slot 7 on a cell, a first click gives 3, a repeat click with 3
// current gives 7, and another gives 3; a cell of no slot gives -1.
int SlotForClick(const CrosswordState& state, int cell, int previousCell, int currentSlot) {
  const SlotsAtCell slots = SlotsThroughCell(state, cell);
  const int first = slots.across >= 0 ? slots.across : slots.down;
  if (cell != previousCell) return first;
  if (currentSlot == slots.across && slots.down >= 0) return slots.down;
  if (currentSlot == slots.down && slots.across >= 0) return slots.across;
  return first;
}

}  // namespace zoreslov
