// Reading and writing crossword files on disk. Writing is atomic: the old file
// survives any failed save. Reading replaces the crossword state only when the
// whole file is valid.
#pragma once

#include <QString>

#include "core/crossword_state.h"
#include "persistence/crossword_format.h"

namespace zoreslov {

enum class FileStatus {
  Done,
  NotFound,  // no file at the path (a directory is not a file); nothing changed
  Refused,   // the file breaks the limits of the data model; nothing changed
  Failed,    // the file could not be opened, read or written; nothing changed
};

struct FileResult {
  FileStatus status = FileStatus::Done;
  QString message;  // Russian, for Refused and Failed: what went wrong and where
  int line = 0;     // Refused: 1-based line of the offending value

  bool done() const { return status == FileStatus::Done; }
};

FileResult WriteCrosswordFile(const QString& path, const CrosswordState& state, PictureSize size);

// `size` is set only when the result is Done.
FileResult ReadCrosswordFile(const QString& path, CrosswordState& state, PictureSize& size);

}  // namespace zoreslov
