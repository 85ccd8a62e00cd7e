// Windows-1251 bytes of the crossword state ↔ the QStrings that widgets show,
// and file names ↔ the QStrings of dialogs.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

#include "core/cp1251.h"
#include "core/crossword_state.h"

namespace zoreslov {

inline QString FromCp1251(std::string_view bytes) { return QString::fromStdString(Cp1251ToUtf8(bytes)); }

// Characters the code page lacks become "?".
inline Bytes ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

inline QString JoinLines(const std::vector<Bytes>& lines) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(lines.size()));
  for (const Bytes& line : lines) shown.append(FromCp1251(line));
  return shown.join(QLatin1Char('\n'));
}

inline std::filesystem::path ToFilePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline QString FromFilePath(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace zoreslov
