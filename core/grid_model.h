// The crossword as a reader sees it on paper: the squares of its words, the
// bars between them, the numbers, the letters, and the two clue lists. It is
// the one description that every page is made from — the printed page, its
// PDF and PNG, and the web page — so it holds no pixels, fonts or colours,
// and all its text is UTF-8.
//
// The grid is cropped to the box of the words' squares: column 0 is the
// leftmost column that holds a square of a word and row 0 the topmost, columns
// run left to right and rows top to bottom. Only the squares of words are
// listed; every other place in the box is empty paper.
//
// Word numbers are the slot index + 1: one numbering for both directions, the
// same as in the clue lines and the solving window's rows. A square where two
// words start carries both numbers.
//
// A bar marks the edge between two side-by-side squares that belong to no
// common word: where one word ends and the next begins in the same row or
// column, or where two parallel words lie against each other. Without it a
// strip of squares holding two words would read as one long word.
//
// Built from a state that may come from any file: cells outside the grid and
// lengths beyond a slot's record are left out rather than trusted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"

namespace zoreslov {

struct GridSquare {
  int column = 0;
  int row = 0;
  int cell = 0;              // the cell number in CrosswordState
  std::string letter;        // the word's letter here (the solution)
  std::string entered;       // the letter entered or revealed here; empty when none
  std::vector<int> numbers;  // the numbers of the words that start here, ascending
  int acrossWord = -1;       // index into GridModel::words of the across word through here, or -1
  int downWord = -1;         // likewise for the down word
  bool barRight = false;     // a bar between this square and the one to its right
  bool barBelow = false;     // a bar between this square and the one below it
};

struct GridWord {
  int number = 0;            // slot index + 1
  bool across = true;        // "По горизонтали" when true, "По вертикали" otherwise
  std::string clue;          // the clue as the dictionary gives it
  int length = 0;            // the letter count the clue line states
  std::string answer;        // the letters of its squares, first to last
  std::string line;          // the whole clue line: "n. clue (K букв);"
  std::vector<int> squares;  // indices into GridModel::squares, first letter first
};

struct GridModel {
  std::string title;  // the crossword's own title, empty for none
  int columns = 0;
  int rows = 0;
  std::vector<GridSquare> squares;  // row by row, each row left to right
  std::vector<GridWord> words;      // by word number
  std::vector<int> across;          // indices into words of the across words, by number
  std::vector<int> down;            // likewise for the down words

  // The index into squares of the square at (column, row), or -1 for paper.
  int SquareAt(int column, int row) const;

 private:
  friend GridModel BuildGridModel(const CrosswordState& state);
  std::vector<int> m_squareAt;  // columns × rows, row by row
};

// The model of the crossword in `state`, with the entered letters it holds.
// To show the solution or nothing, build it from a state prepared for that
// (StateForPrintContent).
GridModel BuildGridModel(const CrosswordState& state);

// A page's title: the crossword's own title (UTF-8) when it has one, else
// "ЗОРЕСЛОВ — кроссворд из N слов", the noun agreeing with N.
std::string CrosswordTitle(int wordCount, std::string_view ownTitle = {});

}  // namespace zoreslov
