// The last-crossword file and the state side of reopening a crossword.
#pragma once

#include <QString>

#include "core/crossword_state.h"
#include "persistence/crossword_file.h"

namespace zoreslov {

inline constexpr const char* kLastCrosswordFileName = "temp.crs";

// <AppDataLocation>/temp.crs (~/.local/share/zoreslov/temp.crs), the folder
// created when missing; empty when no such folder can be had.
QString LastCrosswordPath();

// Whether a last crossword exists to be reopened.
bool LastCrosswordExists();

// Atomically replaces the last-crossword file by the crossword.
FileResult SaveLastCrossword(const CrosswordState& state, PictureSize size);

// What reopening a crossword does to the state before the solving window is
// laid out: reads the file at `path` (`size` gets the file's picture size),
// then clears every EnteredLetters entry so that the crossword opens unsolved.
// NotFound leaves the state as it was apart from that clearing (the current
// crossword opens again); Refused and Failed change nothing at all. The word
// count to show is state.SlotCount afterwards; with SlotCount 0 there is
// nothing to draw and the solving window must not open.
FileResult ReadCrosswordForSolving(const QString& path, CrosswordState& state, PictureSize& size);

}  // namespace zoreslov
