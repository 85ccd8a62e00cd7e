#include "render/page_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdint>

namespace zoreslov {

QRect PrintTargetRect(QSize page, QSize printable) {
  if (page.isEmpty() || printable.isEmpty()) return {};
  const int64_t pw = printable.width(), ph = printable.height();
  const int64_t wp = page.width(), hp = page.height();
  if (double(wp) / double(hp) > double(pw) / double(ph)) return QRect(0, 0, int(pw), int(hp * pw / wp));
  return QRect(0, 0, int(wp * ph / hp), int(ph));
}

PrintResult PrintPage(const QImage& page) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return {PrintStatus::NoPrinter, QStringLiteral("Принтер не найден: в системе не задан принтер по умолчанию.")};
  }
  QPrinter printer(info, QPrinter::HighResolution);
  return PrintPageTo(printer, page);
}

PrintResult PrintPageTo(QPrinter& printer, const QImage& page) {
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  const QString failed = toFile ? QStringLiteral("Не удалось записать файл PDF «%1».").arg(printer.outputFileName())
                                : QStringLiteral("Не удалось напечатать на принтере «%1».").arg(printer.printerName());
  if (page.isNull()) return {PrintStatus::Failed, failed};

  printer.setPageOrientation(QPageLayout::Portrait);
  if (printer.docName().isEmpty()) printer.setDocName(QStringLiteral("Кроссворд"));
  QPainter painter;
  if (!painter.begin(&printer)) return {PrintStatus::Failed, failed};

  const QRect target = PrintTargetRect(page.size(), QSize(printer.width(), printer.height()));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, page);
  if (!painter.end() || printer.printerState() == QPrinter::Error) return {PrintStatus::Failed, failed};
  return {PrintStatus::Printed, QString()};
}

PrintResult SavePageAsPdf(const QImage& page, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
  return PrintPageTo(printer, page);
}

}  // namespace zoreslov
