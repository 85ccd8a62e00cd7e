// Reading and writing crossword files on disk, with POSIX calls only. Writing
// is atomic: the bytes go to a file in the target's folder that has no name
// yet (a temporary file beside the target where the file system has no such
// files), are flushed to the disk, and only then take the target's name, so
// the old file survives any failed save, a full disk included. Reading
// replaces the crossword state only when the whole file is valid. Besides its
// own files the program reads and writes ipuz crosswords.
#pragma once

#include <filesystem>
#include <string>

#include "core/crossword_state.h"
#include "persistence/crossword_format.h"

namespace zoreslov {

enum class FileStatus {
  Done,
  NotFound,  // no file at the path (a directory is not a file); nothing changed
  Refused,   // not a crossword file, or one that breaks the limits of the data model; nothing changed
  Failed,    // the file could not be opened, read or written; nothing changed
};

struct FileResult {
  FileStatus status = FileStatus::Done;
  std::string message;  // UTF-8, Russian, for Refused and Failed: what went wrong and where
  int line = 0;         // Refused: 1-based line of the offending value

  bool done() const { return status == FileStatus::Done; }
};

// A symbolic link at `path` is followed: the file it points to is replaced and
// the link stays. An existing file keeps its permissions; a new one gets 0666
// less the umask.
FileResult WriteCrosswordFile(const std::filesystem::path& path, const CrosswordState& state, PictureSize size);

// The crossword as an ipuz file (see ipuz_format.h), written as atomically.
FileResult WriteIpuzFile(const std::filesystem::path& path, const CrosswordState& state);

// `size` is set only when the result is Done. A file that begins as JSON is
// read as an ipuz crossword (its picture size then 0 × 0); any other as a
// crossword file.
FileResult ReadCrosswordFile(const std::filesystem::path& path, CrosswordState& state, PictureSize& size);

}  // namespace zoreslov
