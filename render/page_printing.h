// Sends a composed page to a printer: portrait, one page, stretched into the
// printable area keeping its shape, at its top-left corner. No dialogs: the
// outcome comes back as a result the window turns into a message.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPrinter;

namespace zoreslov {

enum class PrintStatus {
  Printed,
  NoPrinter,  // no default printer is set up
  Failed,     // the printer refused the document or the file could not be written
};

struct PrintResult {
  PrintStatus status = PrintStatus::Failed;
  QString message;  // Russian, for the person; empty when printed
};

// Where a page of `page` pixels goes in a printable area of `printable`
// pixels: at the top-left corner, as large as fits with the page's shape kept.
QRect PrintTargetRect(QSize page, QSize printable);

// The system's default printer, no dialog.
PrintResult PrintPage(const QImage& page);

// Any printer the caller set up, e.g. a PdfFormat printer with an output file.
PrintResult PrintPageTo(QPrinter& printer, const QImage& page);

// The page as a one-page PDF file (A4, portrait), as it would be printed.
PrintResult SavePageAsPdf(const QImage& page, const QString& path);

}  // namespace zoreslov
