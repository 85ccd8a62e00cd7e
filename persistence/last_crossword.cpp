#include "persistence/last_crossword.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace zoreslov {

QString LastCrosswordPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) return QString();
  return QDir(folder).filePath(QString::fromLatin1(kLastCrosswordFileName));
}

bool LastCrosswordExists() {
  const QString path = LastCrosswordPath();
  return !path.isEmpty() && QFileInfo(path).isFile();
}

FileResult SaveLastCrossword(const CrosswordState& state, PictureSize size) {
  const QString path = LastCrosswordPath();
  if (path.isEmpty()) {
    return FileResult{FileStatus::Failed,
                      QStringLiteral("Не удалось сохранить последний кроссворд: нет папки данных программы."), 0};
  }
  return WriteCrosswordFile(path, state, size);
}

FileResult ReadCrosswordForSolving(const QString& path, CrosswordState& state, PictureSize& size) {
  const QString shown = QDir::toNativeSeparators(path);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    return FileResult{FileStatus::NotFound, QStringLiteral("Файл кроссворда «%1» не существует.").arg(shown), 0};
  }
  // Read into a copy: a file with no word is read whole but not opened, and
  // then must leave the crossword in memory (grid size included) as it was.
  auto read = std::make_unique<CrosswordState>(state);
  PictureSize readSize;
  FileResult result = ReadCrosswordFile(path, *read, readSize);
  if (!result.done()) return result;
  if (read->SlotCount <= 0) {
    return FileResult{FileStatus::Refused,
                      QStringLiteral("В файле «%1» нет ни одного слова: открывать нечего.").arg(shown), 0};
  }
  state = std::move(*read);
  size = readSize;
  return result;
}

}  // namespace zoreslov
