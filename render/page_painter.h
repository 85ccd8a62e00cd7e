// The one painter of the printed page: draws a sheet of a page model on
// any QPainter — the print preview, a printer, a PDF writer, an SVG
// generator or an image. Lines are drawn as lines and text as text, so a PDF
// or SVG keeps them sharp and searchable; the grids go through the grid
// painter.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <vector>

#include "render/page_model.h"

class QPainter;
class QPagedPaintDevice;

namespace zoreslov {

// Paints sheet `sheet` of `model`; the painter's origin is the printable
// area's top-left corner and `dotsPerInch` the device's resolution.
void PaintSheet(QPainter& painter, const PageModel& model, int sheet, double dotsPerInch);

// The model laid out for the device's own page layout (paper, orientation,
// margins).
PageModel LayOutForDevice(const PageContent& content, const QPagedPaintDevice& device);

// Paints every sheet of `model` onto a printer or PDF writer whose painter is
// active, starting a new device page between sheets. Returns the number of pages.
int PaintPages(QPainter& painter, QPagedPaintDevice& device, const PageModel& model);

// The sheets as pictures of the whole paper at `dotsPerInch`, as they would
// be printed with `pageLayout`.
std::vector<QImage> RenderSheetImages(const PageModel& model, const QPageLayout& pageLayout, int dotsPerInch);
std::vector<QImage> RenderPageImages(const PageContent& content, const QPageLayout& pageLayout, int dotsPerInch);

// The size in page units of the printable area of `layout`.
QSizeF PrintableArea(const QPageLayout& layout);

}  // namespace zoreslov
