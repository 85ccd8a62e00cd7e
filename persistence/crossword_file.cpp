#include "persistence/crossword_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <random>
#include <string_view>
#include <system_error>

#include "persistence/system_error_text.h"

namespace zoreslov {
namespace fs = std::filesystem;
namespace {

// A file the program writes is a few dozen kilobytes; anything this large is
// not a crossword and would only cost memory.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// Symbolic links followed before a save gives up and replaces the link itself.
constexpr int kMaxLinkDepth = 40;

FileResult Failure(std::string message) { return FileResult{FileStatus::Failed, std::move(message), 0}; }

FileResult NotCrossword(const fs::path& path, std::string_view why = {}, int line = 0) {
  std::string message = "Файл «" + path.string() + "» — это не файл кроссворда";
  if (!why.empty()) message += ": " + std::string(why);
  return FileResult{FileStatus::Refused, message + ".", line};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }
  // Closes now, as the last step of a write: a network file system may report
  // a failed write only here. Keeps errno.
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// The file a save replaces: the end of a chain of symbolic links, even when
// that file does not exist yet, so that the link stays a link.
fs::path FinalTarget(const fs::path& path) {
  fs::path current = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
    const fs::path target = fs::read_symlink(current, error);
    if (error) return path;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return path;
}

// A name beside `target` that is still free, for `make` to create: `target`
// with a random suffix. Returns what `make` returns, -1 with errno set when no
// free name could be had.
int UseTemporaryName(const fs::path& target, fs::path& name, const std::function<int(const char*)>& make) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::minstd_rand random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                          static_cast<unsigned>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) suffix += kAlphabet[random() % (sizeof kAlphabet - 1)];
    name = target;
    name += suffix;
    const int result = make(name.c_str());
    if (result >= 0 || errno != EEXIST) return result;
  }
  return -1;
}

// The whole content, with the old file's permissions, flushed to the disk;
// 0 or the errno of the step that failed.
int Fill(int fd, std::string_view bytes, const struct stat* old) {
  if (old && ::fchmod(fd, old->st_mode & 07777) != 0) return errno;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// `folder` is where the file was to be created.
FileResult CreateFailure(const fs::path& path, int error, const fs::path& folder) {
  const std::string cause = error == ENOENT ? "нет папки «" + folder.string() + "»" : SystemErrorText(error);
  return Failure("Не удалось создать файл кроссворда «" + path.string() + "»: " + cause + ".");
}

FileResult WriteFailure(const fs::path& path, int error, bool oldFileKept) {
  std::string message = "Не удалось записать файл кроссворда «" + path.string() + "»: " + SystemErrorText(error) + ".";
  if (oldFileKept) message += " Прежний файл остался без изменений.";
  return Failure(message);
}

}  // namespace

FileResult WriteCrosswordFile(const fs::path& path, const CrosswordState& state, PictureSize size) {
  if (path.empty()) return Failure("Не удалось сохранить кроссворд: не задано имя файла.");
  const Bytes bytes = ComposeCrosswordFile(state, size);

  const fs::path target = FinalTarget(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  struct stat old {};
  const bool oldExists = ::stat(target.c_str(), &old) == 0;
  if (oldExists && S_ISDIR(old.st_mode)) return CreateFailure(path, EISDIR, folder);
  const bool oldFile = oldExists && S_ISREG(old.st_mode);
  // A file that may not be written is not replaced either, although the
  // folder would allow the rename.
  if (oldExists && ::access(target.c_str(), W_OK) != 0) return WriteFailure(path, errno, oldFile);

  // Best, a file without a name in the target's folder, named only once it
  // is complete: a failure or a crash on the way leaves nothing behind. It is
  // named through /proc.
  const bool canName = ::access("/proc/self/fd", X_OK) == 0;
  FileDescriptor unnamed(canName ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1);
  if (unnamed.valid()) {
    if (const int error = Fill(unnamed.get(), bytes, oldFile ? &old : nullptr)) return WriteFailure(path, error, oldFile);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed.get());
    const auto link = [&](const char* name) { return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW); };
    // A new file gets its name at once; an old one is replaced by a rename.
    if (!oldExists && link(target.c_str()) == 0) return {};
    if (oldExists || errno == EEXIST) {
      fs::path temporary;
      if (UseTemporaryName(target, temporary, link) == 0) {
        if (::rename(temporary.c_str(), target.c_str()) == 0) return {};
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailure(path, error, oldFile);
      }
    }
    return WriteFailure(path, errno, oldFile);
  }
  if (canName && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return CreateFailure(path, errno, folder);

  // A file system without unnamed files, or no /proc: a named temporary file
  // beside the target.
  fs::path temporary;
  FileDescriptor named(UseTemporaryName(target, temporary, [](const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }));
  if (!named.valid()) return CreateFailure(path, errno, folder);
  int error = Fill(named.get(), bytes, oldFile ? &old : nullptr);
  if (error == 0 && !named.close()) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) == 0) return {};
  if (error == 0) error = errno;
  ::unlink(temporary.c_str());
  return WriteFailure(path, error, oldFile);
}

FileResult ReadCrosswordFile(const fs::path& path, CrosswordState& state, PictureSize& size) {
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
  if (S_ISDIR(info.st_mode)) return notFound;
  if (!S_ISREG(info.st_mode)) return NotCrossword(path);
  const std::string tooLarge = "он больше " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " МБ";
  if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) return NotCrossword(path, tooLarge);

  // Read one byte more than the limit to tell a file at the limit from one
  // that grew past it since fstat.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (bytes.size() > kMaxFileBytes) return NotCrossword(path, tooLarge);
      bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      return Failure("Не удалось прочитать файл кроссворда «" + path.string() + "»: " + SystemErrorText(errno) + ".");
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);

  const FormatProblem problem = ParseCrosswordFile(bytes, state, size);
  if (problem.notCrossword) return NotCrossword(path, {}, problem.line);
  if (problem.refused) {
    return FileResult{FileStatus::Refused,
                      "Файл кроссворда «" + path.string() + "» повреждён: " + problem.messageUtf8 + ".", problem.line};
  }
  return {};
}

}  // namespace zoreslov
