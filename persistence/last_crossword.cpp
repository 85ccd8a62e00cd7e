#include "persistence/last_crossword.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
  const FileResult result = ReadCrosswordFile(path, state, size);
  if (result.status == FileStatus::Done || result.status == FileStatus::NotFound) {
    for (Bytes& letter : state.EnteredLetters) letter.clear();
  }
  return result;
}

}  // namespace zoreslov
