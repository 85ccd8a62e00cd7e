#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zoreslov {

// Why a file could not be written; the old file, if any, is then unchanged.
struct AtomicWriteFailure {
  int error = 0;          // errno of the step that failed
  bool creating = false;  // no file could be made in the folder at all
  bool oldFileKept = false;
  std::filesystem::path folder;  // where the file was to be made
};

// Writes `bytes` to `path` whole or not at all: into a file of its own in the
// same folder, flushed to the disk, then put in the old file's place, so that
// a full disk or a crash leaves the old file as it was. A symbolic link is
// followed and stays a link; the old file's permissions are kept; a file the
// user may not write is not replaced.
std::optional<AtomicWriteFailure> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zoreslov
