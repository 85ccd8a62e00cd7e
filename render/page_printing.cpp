/*
 * Sends the page painter's output to a printer, a PDF, SVG files and a booklet PDF. Each output is
 * a QPrinter or QSvgGenerator set up here, opened by a QPainter, painted sheet by sheet from a
 * model laid out for its printable area, and then closed. A painter that cannot begin or end, or a
 * printer left in its error state, becomes a Failed result whose Russian message names the file or
 * the printer. PrintPage and SavePageAsPdf only set up a printer and pass it to PrintPageTo, which
 * does the painting.
 */
#include "render/page_printing.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>
#include <cmath>

#include "render/page_painter.h"

namespace zoreslov {
namespace {

// The message of every SVG failure, naming the file that could not be written.
QString FileFailed(const QString& path) { return QStringLiteral("Не удалось записать файл «%1».").arg(path); }

// SVG coordinates: one unit a page unit, so the drawing keeps its precision.
constexpr int kSvgDotsPerInch = int(kPageUnitsPerInch);

}  // namespace

// Only the orientation and the margins are set, in millimetres.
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
  // A PDF printer's failure names its output file; any other names the printer.
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  const QString failed = toFile ? QStringLiteral("Не удалось записать файл PDF «%1».").arg(printer.outputFileName())
                                : QStringLiteral("Не удалось напечатать на принтере «%1».").arg(printer.printerName());
  // No state, or a crossword without slots, fails before the painter begins, so nothing reaches
  // the printer.
  if (!content.state || content.state->SlotCount <= 0) return {PrintStatus::Failed, failed};

  // A name the caller already gave the job is kept.
  if (printer.docName().isEmpty()) printer.setDocName(QStringLiteral("Кроссворд"));
  QPainter painter;
  if (!painter.begin(&printer)) return {PrintStatus::Failed, failed};
  PaintPages(painter, printer, LayOutForDevice(content, printer));
  // Both the painter's end and the printer's state are checked, because either one can report the
  // failure.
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

PrintResult SavePageAsSvg(const PageContent& content, const std::function<QString(int)>& paths,
                          const QPageLayout& layout) {
  // With nothing to draw, the failure names the first file.
  if (!content.state || content.state->SlotCount <= 0) return {PrintStatus::Failed, FileFailed(paths(0))};
  const PageModel model = LayOutPageModel(content, PrintableArea(layout));
  // From millimetres, so that the file states the paper's own size.
  const double perMillimetre = kSvgDotsPerInch / 25.4;
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QSize full(int(std::lround(paper.width() * perMillimetre)), int(std::lround(paper.height() * perMillimetre)));
  const QPointF paint = layout.paintRect(QPageLayout::Millimeter).topLeft() * perMillimetre;
  for (int sheet = 0; sheet < int(model.sheets.size()); ++sheet) {
    const QString path = paths(sheet);
    // The generator reports no failure of its own: the file is checked first.
    QFile probe(path);
    // Opening for writing truncates the file; a path that cannot be written stops the loop, and
    // sheets already written stay on disk.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {PrintStatus::Failed, FileFailed(path)};
    probe.close();
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setResolution(kSvgDotsPerInch);
    // The size in pixels of the resolution: the file states it in millimetres.
    svg.setSize(full);
    svg.setViewBox(QRect(QPoint(0, 0), full));
    svg.setTitle(QStringLiteral("Кроссворд"));
    svg.setDescription(QStringLiteral("ЗОРЕСЛОВ"));
    QPainter painter;
    if (!painter.begin(&svg)) return {PrintStatus::Failed, FileFailed(path)};
    // The whole paper is painted white first, then the origin is moved to the printable corner for
    // PaintSheet.
    painter.fillRect(QRect(QPoint(0, 0), full), Qt::white);
    painter.translate(paint);
    PaintSheet(painter, model, sheet, kSvgDotsPerInch);
    if (!painter.end()) return {PrintStatus::Failed, FileFailed(path)};
  }
  return {PrintStatus::Printed, QString()};
}

PrintResult SaveBookletAsPdf(const std::vector<const CrosswordState*>& crosswords, const QString& path,
                             const QPageLayout& layout, const std::function<void(int)>& progress) {
  const PrintResult failed{PrintStatus::Failed, QStringLiteral("Не удалось записать файл PDF «%1».").arg(path)};
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageLayout(layout);
  printer.setDocName(QStringLiteral("Кроссворды"));
  QPainter painter;
  if (!painter.begin(&printer)) return failed;
  bool first = true;
  // A new device page comes before every sheet except the very first, across both the crosswords
  // and the keys, so each crossword begins a page.
  const auto next = [&] {
    if (!first) printer.newPage();
    first = false;
  };
  // Measured on the printer after its layout is set, so the models fit the page being written.
  const QSizeF area = PrintableArea(printer.pageLayout());
  const double dotsPerInch = printer.logicalDpiX();
  for (size_t k = 0; k < crosswords.size(); ++k) {
    // The booklet's number heads the clean copy, as it heads its key.
    const PageContent content{.state = crosswords[k], .kind = PrintContent::Clean, .number = int(k + 1)};
    const PageModel model = LayOutPageModel(content, area);
    for (int sheet = 0; sheet < int(model.sheets.size()); ++sheet) {
      next();
      PaintSheet(painter, model, sheet, dotsPerInch);
    }
    // Reported once a crossword's sheets are all painted, counting from 1.
    if (progress) progress(int(k + 1));
  }
  // Numbered from 1, like the clean copies (k + 1), so each key carries its crossword's number.
  const PageModel keys = LayOutAnswerKeys(crosswords, 1, area);
  for (int sheet = 0; sheet < int(keys.sheets.size()); ++sheet) {
    next();
    PaintSheet(painter, keys, sheet, dotsPerInch);
  }
  // The painter ends once for the whole booklet, so a failure on any page is reported against the
  // file.
  if (!painter.end() || printer.printerState() == QPrinter::Error) return failed;
  return {PrintStatus::Printed, QString()};
}

}  // namespace zoreslov
