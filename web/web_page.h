// A crossword as one web page that solves in any browser: HTML with its style
// and script inline, nothing fetched, so it works from a USB stick and
// offline. The grid and both clue lists are the grid model's, written as HTML;
// the script (solver.js) makes them solvable and keeps the solver's letters in
// the browser. The answers are in the page only XOR-ed with a key stream: an
// obfuscation against spoilers, not a secret.
#pragma once

#include <filesystem>
#include <string>

#include "core/crossword_state.h"

namespace zoreslov {

// The page for the crossword in `state` (UTF-8). It depends on the crossword
// alone (squares, answers, clues): the letters entered into the state are not
// part of it, and the same crossword always gives the same bytes.
std::string ComposeWebPage(const CrosswordState& state);

// Writes `page` to `path`, replacing the file; false with a Russian message
// when it cannot, and then no file is left at `path` half written.
bool WriteWebPage(const std::string& page, const std::filesystem::path& path, std::string& message);

}  // namespace zoreslov
