// The last-crossword file and the state side of reopening a crossword.
#pragma once

#include <filesystem>

#include "core/crossword_state.h"
#include "persistence/crossword_file.h"

namespace zoreslov {

inline constexpr const char* kLastCrosswordFileName = "temp.crs";

// $XDG_DATA_HOME/zoreslov/temp.crs, or ~/.local/share/zoreslov/temp.crs when
// XDG_DATA_HOME is unset or empty; the folder is created when missing. Empty
// when no such folder can be had.
std::filesystem::path LastCrosswordPath();

// Whether a last crossword exists to be reopened.
bool LastCrosswordExists();

// Atomically replaces the last-crossword file by the crossword.
FileResult SaveLastCrossword(const CrosswordState& state, PictureSize size);

// Reads the crossword at `path` for the solving window, with the letters
// entered into it, into `state` (`size` gets the file's picture size). The
// state is replaced only when the file holds a crossword that can be opened;
// otherwise nothing changes and the result says why, for the person: NotFound
// (no such file), Refused (not a usable crossword file, or one with no word)
// or Failed (it could not be read).
FileResult ReadCrosswordForSolving(const std::filesystem::path& path, CrosswordState& state, PictureSize& size);

}  // namespace zoreslov
