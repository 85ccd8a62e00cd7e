// Answer entry, the answer check and the hints, on the squares of the
// crossword. The squares are EnteredLetters, one letter per cell: a word's
// row shows what its cells hold, whichever word's row typed it, so a letter
// typed for one word is there for the word crossing it. The solving window
// passes in what the person typed and shows what these functions leave.
#pragma once

#include <vector>

#include "core/crossword_state.h"

namespace zoreslov {

inline constexpr const char* kMarkRight = "+";
inline constexpr const char* kMarkWrong = "?";
// How SquareLetters shows a square that holds no letter.
inline constexpr char kEmptySquare = ' ';

// The Russian capital (Windows-1251) that a typed character stands for, or 0
// for a character that is none: a Russian letter of either case, with Ё read
// as Е; a Latin letter, or one of the keys that carry Х Ъ Ж Э Б Ю Ё on the
// standard Russian layout ([ ] ; ' , . ` with or without Shift), as the
// Russian letter on the same key, so that answers can be typed whichever
// keyboard layout is on.
char TypedLetter(char typed);

// The number of squares of the slot (its Length, within the slot record).
int SquareCount(const CrosswordState& state, int slot);

// The letters of the slot's squares in order, kEmptySquare for a square with
// no letter (and for a cell outside the grid, which a damaged file can give).
Bytes SquareLetters(const CrosswordState& state, int slot);

// The first square without a letter; SquareCount when every one has one.
int FirstEmptySquare(const CrosswordState& state, int slot);

// Writes `letter` into square `position` of the slot, or empties the square
// when `letter` is kEmptySquare. Returns the slots whose squares changed: the
// slot itself and the word crossing it there; none when the square already
// held that, or the position or cell is outside the slot or the grid.
std::vector<int> SetSquare(CrosswordState& state, int slot, int position, char letter);

// How the letters typed since the caret was last put somewhere are read.
// A person types either the whole answer from its first letter, over the
// letters the crossing words gave, or only the letters still missing; which
// one shows at the first square met that already holds a letter: the same
// letter there means the whole answer, another letter the missing ones.
enum class TypingRun {
  Open,            // not known yet: the caret was put at the word's first square
  WholeWord,       // square by square, over the letters there
  MissingLetters,  // into the empty squares only, stepping over the others
};

struct TypingCaret {
  int position = 0;  // the square the next letter goes to; SquareCount past the last one
  TypingRun run = TypingRun::Open;
};

// Where typing starts when a word is chosen, or a square of it: at the first
// square the reading is left open; at any other square the person pointed
// at it, and letters go square by square from there.
TypingCaret TypingStart(int position);

struct TypedResult {
  TypingCaret caret;              // where the next letter goes
  int written = -1;               // the square the letter went to; -1 for none
  std::vector<int> changedSlots;  // as SetSquare returns them
};

// One typed letter (a Windows-1251 capital) at the caret, by the rule of
// TypingRun. A letter equal to the square's just moves on; past the last
// square nothing happens. A word with no empty square from the caret on is
// typed over square by square, so that a full word can be corrected.
TypedResult TypeLetter(CrosswordState& state, int slot, TypingCaret caret, char letter);

// The row's mark: "+" when the squares hold the slot's word, "?" when every
// square holds a letter and they spell something else, empty while a square
// is empty. Ё and Е count as one letter.
Bytes SquaresMark(const CrosswordState& state, int slot);

// True when there is at least one word and every word's squares hold it.
bool CrosswordSolved(const CrosswordState& state);

// Writes the slot's word into its squares (Ё as Е). Returns the slots whose
// squares changed; none when the word stood there already.
std::vector<int> RevealWord(CrosswordState& state, int slot);

struct RevealedLetter {
  int position = -1;              // the square that got its letter; -1 when every square was right
  std::vector<int> changedSlots;  // as SetSquare returns them
};

// Writes the slot's letter into its first square that is empty or holds
// another letter.
RevealedLetter RevealLetter(CrosswordState& state, int slot);

// The slots through a cell, by direction; -1 where none passes.
struct SlotsAtCell {
  int across = -1;
  int down = -1;
};
SlotsAtCell SlotsThroughCell(const CrosswordState& state, int cell);

// The square of the slot that lies on `cell`; -1 when the slot does not pass it.
int SquareAtCell(const CrosswordState& state, int slot, int cell);

// The slot a click on `cell` selects: its across word, or its down word when
// it has none. Clicking again on `previousCell` while `currentSlot` runs
// through it switches to the crossing word. -1 for a cell of no word.
int SlotForClick(const CrosswordState& state, int cell, int previousCell, int currentSlot);

}  // namespace zoreslov
