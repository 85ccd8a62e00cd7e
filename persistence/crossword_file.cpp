#include "persistence/crossword_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zoreslov {
namespace {

// A file the program writes is a few dozen kilobytes; anything this large is
// not a crossword and would only cost memory.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

FileResult Failure(const QString& message) { return FileResult{FileStatus::Failed, message, 0}; }

FileResult WriteFailure(const QString& path, const QString& error) {
  QString message = QStringLiteral("Не удалось записать файл кроссворда «%1»: %2.").arg(Shown(path), error);
  if (QFileInfo(path).isFile()) message += QStringLiteral(" Прежний файл остался без изменений.");
  return Failure(message);
}

}  // namespace

FileResult WriteCrosswordFile(const QString& path, const CrosswordState& state, PictureSize size) {
  if (path.isEmpty()) return Failure(QStringLiteral("Не удалось сохранить кроссворд: не задано имя файла."));
  const Bytes bytes = ComposeCrosswordFile(state, size);
  // QSaveFile writes a temporary file beside the target and renames it over
  // the old one only after everything is written and flushed.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return Failure(QStringLiteral("Не удалось создать файл кроссворда «%1»: %2.").arg(Shown(path), file.errorString()));
  }
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    const QString error = file.errorString();
    file.cancelWriting();
    return WriteFailure(path, error);
  }
  if (!file.commit()) return WriteFailure(path, file.errorString());
  return {};
}

FileResult ReadCrosswordFile(const QString& path, CrosswordState& state, PictureSize& size) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || info.isDir()) return FileResult{FileStatus::NotFound, QString(), 0};

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Failure(QStringLiteral("Не удалось открыть файл кроссворда «%1»: %2.").arg(Shown(path), file.errorString()));
  }
  // Read one byte more than the limit to tell a file at the limit from a larger one.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    return Failure(QStringLiteral("Не удалось прочитать файл кроссворда «%1»: %2.").arg(Shown(path), file.errorString()));
  }
  if (bytes.size() > kMaxFileBytes) {
    return FileResult{FileStatus::Refused,
                      QStringLiteral("Файл «%1» не является файлом кроссворда: он больше %2 МБ.")
                          .arg(Shown(path))
                          .arg(kMaxFileBytes / (1024 * 1024)),
                      0};
  }

  const FormatProblem problem =
      ParseCrosswordFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), state, size);
  if (problem.refused) {
    return FileResult{FileStatus::Refused,
                      QStringLiteral("Файл «%1» не является пригодным файлом кроссворда: %2.")
                          .arg(Shown(path), QString::fromStdString(problem.messageUtf8)),
                      problem.line};
  }
  return {};
}

}  // namespace zoreslov
