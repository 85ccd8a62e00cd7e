#include "persistence/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "persistence/file_descriptor.h"

namespace zoreslov {
namespace fs = std::filesystem;
namespace {

// Symbolic links followed before a save gives up and replaces the link itself.
constexpr int kMaxLinkDepth = 40;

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

}  // namespace

std::optional<AtomicWriteFailure> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path target = FinalTarget(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  struct stat old {};
  const bool oldExists = ::stat(target.c_str(), &old) == 0;
  if (oldExists && S_ISDIR(old.st_mode)) return AtomicWriteFailure{EISDIR, true, false, folder};
  const bool oldFile = oldExists && S_ISREG(old.st_mode);
  // A file that may not be written is not replaced either, although the
  // folder would allow the rename.
  if (oldExists && ::access(target.c_str(), W_OK) != 0) return AtomicWriteFailure{errno, false, oldFile, folder};

  // Best, a file without a name in the target's folder, named only once it
  // is complete: a failure or a crash on the way leaves nothing behind. It is
  // named through /proc.
  const bool canName = ::access("/proc/self/fd", X_OK) == 0;
  FileDescriptor unnamed(canName ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1);
  if (unnamed.valid()) {
    if (const int error = Fill(unnamed.get(), bytes, oldFile ? &old : nullptr)) {
      return AtomicWriteFailure{error, false, oldFile, folder};
    }
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed.get());
    const auto link = [&](const char* name) { return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW); };
    // A new file gets its name at once; an old one is replaced by a rename.
    if (!oldExists && link(target.c_str()) == 0) return std::nullopt;
    if (oldExists || errno == EEXIST) {
      fs::path temporary;
      if (UseTemporaryName(target, temporary, link) == 0) {
        if (::rename(temporary.c_str(), target.c_str()) == 0) return std::nullopt;
        const int error = errno;
        ::unlink(temporary.c_str());
        return AtomicWriteFailure{error, false, oldFile, folder};
      }
    }
    return AtomicWriteFailure{errno, false, oldFile, folder};
  }
  if (canName && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return AtomicWriteFailure{errno, true, false, folder};
  }

  // A file system without unnamed files, or no /proc: a named temporary file
  // beside the target.
  fs::path temporary;
  FileDescriptor named(UseTemporaryName(target, temporary, [](const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }));
  if (!named.valid()) return AtomicWriteFailure{errno, true, false, folder};
  int error = Fill(named.get(), bytes, oldFile ? &old : nullptr);
  if (error == 0 && !named.close()) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) == 0) return std::nullopt;
  if (error == 0) error = errno;
  ::unlink(temporary.c_str());
  return AtomicWriteFailure{error, false, oldFile, folder};
}

}  // namespace zoreslov
