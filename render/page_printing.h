// Sends the printed page to a printer, one sheet per page of the layout, or
// writes it as a PDF or SVG file; and writes a booklet of many crosswords as
// one PDF. No dialogs: the outcome comes back as a result the window or the
// tool turns into a message.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

#include "render/page_model.h"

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

// The page as SVG files, one per sheet: the first at `paths(0)`, further
// ones at `paths(1)` and on. Each is the whole paper in millimetres, its text
// as text, drawn as the PDF and PNG pages are.
PrintResult SavePageAsSvg(const PageContent& content, const std::function<QString(int)>& paths,
                          const QPageLayout& layout = StandardPageLayout());

// A booklet: the clean copy of every crossword, each from a new page, then
// their answer keys, several to a page, each under its crossword's number.
// `progress` is told the number of crosswords set so far.
PrintResult SaveBookletAsPdf(const std::vector<const CrosswordState*>& crosswords, const QString& path,
                             const QPageLayout& layout = StandardPageLayout(),
                             const std::function<void(int)>& progress = {});

}  // namespace zoreslov
