// Sends the printed page to a printer, one sheet per page of the layout. No
// dialogs: the outcome comes back as a result the window turns into a message.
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

// Portrait with the margins of StandardPageLayout(), on the printer's own paper.
void UseStandardLayout(QPrinter& printer);

// The system's default printer in the standard layout, no dialog.
PrintResult PrintPage(const PageContent& content);

// Any printer the caller set up, e.g. a PdfFormat printer with an output
// file, or the print preview's: its paper, orientation and margins as they are.
PrintResult PrintPageTo(QPrinter& printer, const PageContent& content);

// The page as a PDF file, as it would be printed on paper of that layout.
PrintResult SavePageAsPdf(const PageContent& content, const QString& path,
                          const QPageLayout& layout = StandardPageLayout());

}  // namespace zoreslov
