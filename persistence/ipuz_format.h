// The crossword as an ipuz file (version 2, kind crossword): JSON in UTF-8,
// the exchange format of crossword programs. The grid is cropped to the box of
// the words' squares, row by row: "#" for a place without a square, the word
// number (or 0) for a square, a bar style where two squares side by side
// belong to no common word. Every clue lists its squares as [column, row]
// counted from 1, since a square may start two words with two numbers, and
// two words of one direction may share their end and start square.
//
// Reading accepts crosswords made elsewhere as far as a crossword file can
// hold them, and refuses the rest with a sentence saying what was found.
// Standard C++ only, so the reader can be fuzzed and tested without disk.
#pragma once

#include <string>
#include <string_view>

#include "core/crossword_state.h"

namespace zoreslov {

// The file's text: the state's words, clues and solution letters, the
// entered letters as "saved", the crossword's own title (or the pages' title
// of a crossword without one), and where the crop lies in the
// working grid (read back by ParseIpuz, ignored by other programs).
std::string ComposeIpuz(const CrosswordState& state);

// Whether the bytes look like JSON rather than a crossword file's lines: the
// first character after a byte-order mark and blanks is "{".
bool LooksLikeIpuz(std::string_view bytes);

struct IpuzProblem {
  bool refused = false;
  std::string messageUtf8;  // Russian: what the file holds that a crossword cannot
};

// On success replaces GridSize, SlotCount, slots 0–99 and cells 0–999 of
// `state` as a file read would (slots past the words cleared), the entered
// letters taken from "saved", the title from "title" as far as the crossword
// file holds it (none where it says only what a title-less export says). Words are numbered as the file numbers them when
// its numbers run 1…N over both lists; otherwise in the order of their
// numbers, across before down. A refused file changes nothing. Sizes,
// numbers and coordinates in the file are checked before any is used.
IpuzProblem ParseIpuz(std::string_view bytes, CrosswordState& state);

}  // namespace zoreslov
