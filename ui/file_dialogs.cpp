#include "ui/file_dialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <array>

#include "core/russian_plural.h"

namespace zoreslov {

namespace {

// QFileSystemModel's columns.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// "байт" for 0, 1, 5–20, 21, 25…; "байта" for 2–4, 22–24, … but not 12–14.
QString BytesWord(qint64 count) { return QString::fromUtf8(RussianPlural(count, "байт", "байта", "байт")); }

}  // namespace

QString FileSizeText(qint64 bytes) {
  if (bytes < 1024) return QStringLiteral("%1 %2").arg(bytes).arg(BytesWord(bytes));
  static const std::array<QString, 4> kUnits = {QStringLiteral("КБ"), QStringLiteral("МБ"), QStringLiteral("ГБ"),
                                                QStringLiteral("ТБ")};
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  // Rounded to tenths first, so that 1023,96 КБ reads "1,0 МБ", not "1024,0 КБ".
  qint64 tenths = qRound64(value * 10.0);
  while (tenths >= 10240 && unit + 1 < kUnits.size()) {
    value /= 1024.0;
    ++unit;
    tenths = qRound64(value * 10.0);
  }
  return QStringLiteral("%1,%2 %3").arg(tenths / 10).arg(tenths % 10).arg(kUnits[unit]);
}

QVariant RussianFileViewModel::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  switch (index.column()) {
    case kSizeColumn:
      // Folders keep the file system model's (empty) size.
      if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
      return FileSizeText(files->size(source));
    case kDateColumn: {
      const QDateTime modified = files->lastModified(source);
      if (!modified.isValid()) return QString();
      return QLocale(QLocale::Russian, QLocale::Russia).toString(modified, QLocale::ShortFormat);
    }
    default:
      return QIdentityProxyModel::data(index, role);
  }
}

void UseRussianFileView(QFileDialog& dialog) {
  dialog.setProxyModel(new RussianFileViewModel(&dialog));
  // The dialog sizes its detail columns for English texts ("128.88 GB",
  // "mp3Folder", "10/29/81 02:02PM"), which cuts a Russian date or type name
  // in the middle; widen them (never narrow a width the person chose).
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  QHeaderView* header = tree->header();
  const QFontMetrics metrics(tree->font());
  const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
  const auto widen = [&](int column, const QString& widest) {
    const int wanted = metrics.horizontalAdvance(widest) + margins + metrics.averageCharWidth();
    if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
  };
  widen(kSizeColumn, QStringLiteral("1023 байта"));
  widen(kTypeColumn, QStringLiteral("Текстовый документ"));
  widen(kDateColumn, QStringLiteral("00.00.0000 00:00"));
}

}  // namespace zoreslov
