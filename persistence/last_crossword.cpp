#include "persistence/last_crossword.h"

#include <cstdlib>
#include <memory>
#include <system_error>

namespace zoreslov {
namespace fs = std::filesystem;
namespace {

constexpr const char* kApplicationFolder = "zoreslov";

// The XDG base directory rules as the program has always applied them (an
// empty HOME counts as "/"), so that a last crossword saved by an earlier
// version is found where it was left.
fs::path DataHome() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) return dataHome;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / ".local" / "share";
}

}  // namespace

fs::path LastCrosswordPath() {
  const fs::path folder = DataHome() / kApplicationFolder;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) return {};
  return folder / kLastCrosswordFileName;
}

bool LastCrosswordExists() {
  const fs::path path = LastCrosswordPath();
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

FileResult SaveLastCrossword(const CrosswordState& state, PictureSize size) {
  const fs::path path = LastCrosswordPath();
  if (path.empty()) {
    return FileResult{FileStatus::Failed, "Не удалось сохранить последний кроссворд: нет папки данных программы.", 0};
  }
  return WriteCrosswordFile(path, state, size);
}

FileResult ReadCrosswordForSolving(const fs::path& path, CrosswordState& state, PictureSize& size) {
  // Read into a copy: a file with no word is read whole but not opened, and
  // then must leave the crossword in memory (grid size included) as it was.
  auto read = std::make_unique<CrosswordState>(state);
  PictureSize readSize;
  FileResult result = ReadCrosswordFile(path, *read, readSize);
  if (result.status == FileStatus::NotFound) {
    result.message = "Файл кроссворда «" + path.string() + "» не существует.";
    return result;
  }
  if (!result.done()) return result;
  if (read->SlotCount <= 0) {
    return FileResult{FileStatus::Refused, "В файле «" + path.string() + "» нет ни одного слова: открывать нечего.", 0};
  }
  state = std::move(*read);
  size = readSize;
  return result;
}

}  // namespace zoreslov
