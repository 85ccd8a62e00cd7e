// Qt's file dialog shows file sizes and dates in the system's locale, which
// on a machine without a Russian locale means "51.61 KiB" and
// "17 Dec 2026 07:48:24". Every file dialog of the program shows them
// through RussianFileViewModel instead.
#pragma once

#include <QIdentityProxyModel>
#include <QString>
#include <QtGlobal>

class QFileDialog;

namespace zoreslov {

// A file size as a Russian reader writes it: "0 байт", "3 байта",
// "149 байт" below 1024 bytes, then one decimal with a comma: "51,6 КБ",
// "2,4 МБ", "1,2 ГБ", "3,0 ТБ" (units of 1024).
QString FileSizeText(qint64 bytes);

// Over a QFileSystemModel: the size column (files only) and the date
// column ("17.12.2026 07:48") in Russian; everything else, sorting
// included, is the file system model's own.
class RussianFileViewModel : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Called on every file dialog of the program before exec: shows the files
// through RussianFileViewModel, in detail columns wide enough for Russian.
void UseRussianFileView(QFileDialog& dialog);

}  // namespace zoreslov
