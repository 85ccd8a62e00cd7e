#include "render/page_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zoreslov {

void UseStandardLayout(QPrinter& printer) {
  printer.setPageOrientation(QPageLayout::Portrait);
  // The printer's own paper size stays; the margins are ours unless the
  // printer needs wider ones.
  printer.setPageMargins(StandardPageLayout().margins(), QPageLayout::Millimeter);
}

PrintResult PrintPage(const PageContent& content) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return {PrintStatus::NoPrinter, QStringLiteral("Принтер не найден: в системе не задан принтер по умолчанию.")};
  }
  QPrinter printer(info, QPrinter::HighResolution);
  UseStandardLayout(printer);
  return PrintPageTo(printer, content);
}

PrintResult PrintPageTo(QPrinter& printer, const PageContent& content) {
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  const QString failed = toFile ? QStringLiteral("Не удалось записать файл PDF «%1».").arg(printer.outputFileName())
                                : QStringLiteral("Не удалось напечатать на принтере «%1».").arg(printer.printerName());
  if (!content.state || content.state->SlotCount <= 0) return {PrintStatus::Failed, failed};

  if (printer.docName().isEmpty()) printer.setDocName(QStringLiteral("Кроссворд"));
  QPainter painter;
  if (!painter.begin(&printer)) return {PrintStatus::Failed, failed};
  PaintCrosswordPages(painter, printer, content);
  if (!painter.end() || printer.printerState() == QPrinter::Error) return {PrintStatus::Failed, failed};
  return {PrintStatus::Printed, QString()};
}

PrintResult SavePageAsPdf(const PageContent& content, const QString& path, const QPageLayout& layout) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageLayout(layout);
  return PrintPageTo(printer, content);
}

}  // namespace zoreslov
