/*
 * Saves and loads a crossword on disk and turns every outcome into a FileResult with a Russian
 * message that names the path. Both writers compose the whole file in memory, hand it to
 * WriteFileAtomically, and map the failure record it returns to a create or write message. The
 * reader opens the file without blocking and uses fstat to check that it is a regular file of at
 * most 16 MB. It then reads the file whole into a buffer that can grow, and passes it to the ipuz
 * parser when it begins with '{' and to the fixed-line parser otherwise. Only the parsers change
 * the crossword state.
 */
#include "persistence/crossword_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "persistence/atomic_file.h"
#include "persistence/file_descriptor.h"
#include "persistence/ipuz_format.h"
#include "persistence/system_error_text.h"

namespace zoreslov {
namespace fs = std::filesystem;
namespace {

// A file the program writes is a few dozen kilobytes; anything this large is
// not a crossword and would only cost memory.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// Failed carries no line number; only Refused results point at a line.
FileResult Failure(std::string message) { return FileResult{FileStatus::Failed, std::move(message), 0}; }

// The reason, when given, follows a colon, and the line is passed through so a parser's offending
// line reaches the caller.
FileResult NotCrossword(const fs::path& path, std::string_view why = {}, int line = 0) {
  std::string message = "Файл «" + path.string() + "» — это не файл кроссворда";
  if (!why.empty()) message += ": " + std::string(why);
  return FileResult{FileStatus::Refused, message + ".", line};
}

// `folder` is where the file was to be created.
FileResult CreateFailure(const fs::path& path, int error, const fs::path& folder) {
  // ENOENT while creating means the folder itself is missing, so the folder is named instead of
  // the system's generic text.
  const std::string cause = error == ENOENT ? "нет папки «" + folder.string() + "»" : SystemErrorText(error);
  return Failure("Не удалось создать файл кроссворда «" + path.string() + "»: " + cause + ".");
}

FileResult WriteFailure(const fs::path& path, int error, bool oldFileKept) {
  std::string message = "Не удалось записать файл кроссворда «" + path.string() + "»: " + SystemErrorText(error) + ".";
  // Said only when the write failed after an old file was there to keep.
  if (oldFileKept) message += " Прежний файл остался без изменений.";
  return Failure(message);
}

}  // namespace

FileResult WriteCrosswordFile(const fs::path& path, const CrosswordState& state, PictureSize size) {
  if (path.empty()) return Failure("Не удалось сохранить кроссворд: не задано имя файла.");
  const std::optional<AtomicWriteFailure> failed = WriteFileAtomically(path, ComposeCrosswordFile(state, size));
  if (!failed) return {};
  // creating marks a failure before any file could be made in the folder; every other failure is
  // reported as a write error.
  return failed->creating ? CreateFailure(path, failed->error, failed->folder)
                          : WriteFailure(path, failed->error, failed->oldFileKept);
}

FileResult WriteIpuzFile(const fs::path& path, const CrosswordState& state) {
  if (path.empty()) return Failure("Не удалось сохранить кроссворд: не задано имя файла.");
  const std::optional<AtomicWriteFailure> failed = WriteFileAtomically(path, ComposeIpuz(state));
  if (!failed) return {};
  return failed->creating ? CreateFailure(path, failed->error, failed->folder)
                          : WriteFailure(path, failed->error, failed->oldFileKept);
}

FileResult ReadCrosswordFile(const fs::path& path, CrosswordState& state, PictureSize& size) {
  // An empty path, a missing file, a bad path component, a link loop, an overlong name and a
  // directory all end as NotFound, with no message.
  const FileResult notFound{FileStatus::NotFound, std::string(), 0};
  if (path.empty()) return notFound;
  // Non-blocking, so that a named pipe cannot hold the program up; it is then
  // refused as no regular file.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG) return notFound;
    return Failure("Не удалось открыть файл кроссворда «" + path.string() + "»: " + SystemErrorText(errno) + ".");
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    return Failure("Не удалось прочитать файл кроссворда «" + path.string() + "»: " + SystemErrorText(errno) + ".");
  }
  // A directory opens read-only without error, so it is caught here rather than by open.
  if (S_ISDIR(info.st_mode)) return notFound;
  if (!S_ISREG(info.st_mode)) return NotCrossword(path);
  const std::string tooLarge = "он больше " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " МБ";
  if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) return NotCrossword(path, tooLarge);

  // Read one byte more than the limit to tell a file at the limit from one
  // that grew past it since fstat.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  while (true) {
    // The buffer fills only when the file grew since fstat. It then doubles, capped at one byte
    // past the limit, and a full buffer of that size means the file is too large. For example,
    // st_size 100 gives 101 bytes, and a file grown to 150 bytes gets a second buffer of 202.
    if (filled == bytes.size()) {
      if (bytes.size() > kMaxFileBytes) return NotCrossword(path, tooLarge);
      bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    // An interrupted read is retried at the same position.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      return Failure("Не удалось прочитать файл кроссворда «" + path.string() + "»: " + SystemErrorText(errno) + ".");
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  // Drops the spare byte and any unused room, so the parsers see exactly the bytes read.
  bytes.resize(filled);

  if (LooksLikeIpuz(bytes)) {
    const IpuzProblem problem = ParseIpuz(bytes, state);
    if (problem.refused) {
      return FileResult{FileStatus::Refused, "Кроссворд «" + path.string() + "» не открыт: " + problem.messageUtf8 + ".", 0};
    }
    // An ipuz file carries no picture size, so it reads as 0 × 0.
    size = PictureSize{};
    return {};
  }
  const FormatProblem problem = ParseCrosswordFile(bytes, state, size);
  // A file whose grid-size or word-count line is not a number is reported as not a crossword at
  // all, with the line that showed it.
  if (problem.notCrossword) return NotCrossword(path, {}, problem.line);
  if (problem.refused) {
    return FileResult{FileStatus::Refused,
                      "Файл кроссворда «" + path.string() + "» повреждён: " + problem.messageUtf8 + ".", problem.line};
  }
  return {};
}

}  // namespace zoreslov
