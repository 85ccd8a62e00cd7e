// The printed page: the crossword picture centred across the top, as large
// as the paper's width allows while leaving room for the clues, then the
// print list as text, every line wrapped at blanks to the text width, and
// further pages when the clues do not fit. The text is drawn as text, so a
// printer or a PDF gets sharp, searchable letters; only the picture is a
// raster, drawn afresh at the printer's resolution.
//
// The layout is computed in page units of 1/720 inch on the printable area,
// so it is the same on every device; painting scales it to the device.
#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <functional>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"

class QPainter;
class QPagedPaintDevice;

namespace zoreslov {

inline constexpr double kPageUnitsPerInch = 720.0;
inline constexpr double kPageUnitsPerPoint = kPageUnitsPerInch / 72.0;
// Clue text size on the paper.
inline constexpr double kPageTextPoints = 11.0;

// Width of a Windows-1251 text in page units.
using PageTextWidth = std::function<double(std::string_view)>;

// One piece of a print-list line on a page: its top edge in page units from
// the top of the printable area.
struct PageLine {
  Bytes text;
  double top = 0;
};

struct PageLayout {
  QRectF picture;                            // on the first page, in page units
  double lineHeight = 0;                     // pitch of the text lines
  std::vector<std::vector<PageLine>> pages;  // at least one page
};

// The text font on the paper: "Arial", kPageTextPoints, in page units.
QFont PageTextFont();

// Breaks a trimmed line into pieces no wider than `maxWidth`: at the last
// blank that fits, or inside a word longer than the whole width. The blank
// a piece ends at stays with it. An empty line stays one empty piece.
std::vector<Bytes> WrapPageText(std::string_view line, double maxWidth, const PageTextWidth& width);

// Lays out a picture of `pictureSize` logical pixels and the print list on
// printable areas of `area` page units. The picture fills the width unless it
// would take more than 60 % of the height; it is made smaller (down to 60 % of
// that size) when this lets all the clues fit on the first page, and otherwise
// the clues run on to further pages.
PageLayout LayOutPage(QSizeF area, QSizeF pictureSize, const std::vector<Bytes>& printList,
                      const PageTextWidth& width, double lineHeight);

// What goes on the printed page. Pass a modified copy of the state to print
// something other than the crossword as shown (e.g. with no letters).
struct PageContent {
  const CrosswordState* state = nullptr;
  int selectedSlot = 0;           // highlighted in yellow; out of range highlights nothing
  bool enteredLetters = true;     // draw EnteredLetters
  std::vector<Bytes> printList;   // the lines under the picture
};

// The content laid out for a printable area of `area` page units.
PageLayout LayOutCrosswordPage(const PageContent& content, QSizeF area);

// Paints page `page` of `layout`; the painter's origin is the printable
// area's top-left corner and `dotsPerInch` the device's resolution.
void PaintPage(QPainter& painter, double dotsPerInch, const PageContent& content, const PageLayout& layout, int page);

// Paints every page onto a printer or PDF writer whose painter is active,
// starting a new device page between pages. Returns the number of pages.
int PaintCrosswordPages(QPainter& painter, QPagedPaintDevice& device, const PageContent& content);

// The page layout of printing and of the exported page: A4, portrait, 15 mm margins.
QPageLayout StandardPageLayout();

// The pages as pictures of the whole sheet at `dotsPerInch`, as they would
// be printed with `pageLayout`.
std::vector<QImage> RenderPageImages(const PageContent& content, const QPageLayout& pageLayout, int dotsPerInch);

}  // namespace zoreslov
