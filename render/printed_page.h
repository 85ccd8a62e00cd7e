// The printed page as on screen: the crossword picture centred across the
// top, as large as the paper's width allows while leaving room for the
// clues, then the print list as text, every line wrapped at blanks to the
// text width, and further pages when the clues do not fit. And the entry
// points that lay out any page (page_model.h) and paint it
// (page_painter.h) onto a printer, a PDF writer or images.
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
#include "render/page_model.h"

class QPainter;
class QPagedPaintDevice;

namespace zoreslov {

// Clue text size on the paper as on screen.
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

// The page as on screen laid out for a printable area of `area` page units.
PageLayout LayOutCrosswordPage(const PageContent& content, QSizeF area);

// Paints every page of the content onto a printer or PDF writer whose
// painter is active, on the device's own page layout (paper, orientation,
// margins), starting a new device page between pages. Returns the number of pages.
int PaintCrosswordPages(QPainter& painter, QPagedPaintDevice& device, const PageContent& content);

// The page layout of printing and of the exported page: A4, portrait, 15 mm margins.
QPageLayout StandardPageLayout();

// The pages as pictures of the whole sheet at `dotsPerInch`, as they would
// be printed with `pageLayout`.
std::vector<QImage> RenderPageImages(const PageContent& content, const QPageLayout& pageLayout, int dotsPerInch);

}  // namespace zoreslov
