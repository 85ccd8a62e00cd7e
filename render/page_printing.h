// Sends the printed page to a printer: portrait, the page layout of
// StandardPageLayout() where the printer allows it, one sheet per page of the
// layout. No dialogs: the outcome comes back as a result the window turns
// into a message.
#pragma once

#include <QString>

#include "render/printed_page.h"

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

// The system's default printer, no dialog.
PrintResult PrintPage(const PageContent& content);

// Any printer the caller set up, e.g. a PdfFormat printer with an output file.
PrintResult PrintPageTo(QPrinter& printer, const PageContent& content);

// The page as a PDF file (A4, portrait), as it would be printed.
PrintResult SavePageAsPdf(const PageContent& content, const QString& path);

}  // namespace zoreslov
