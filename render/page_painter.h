// The one painter of the printed page: draws a sheet of a page model on
// any QPainter — the print preview, a printer, a PDF writer or an image.
// Lines are drawn as lines and text as text, so a PDF keeps them sharp and
// searchable; only the "as on screen" picture is a raster, drawn afresh at
// the device's resolution.
#pragma once

#include "render/page_model.h"

class QPainter;

namespace zoreslov {

// Paints sheet `sheet` of `model`; the painter's origin is the printable
// area's top-left corner and `dotsPerInch` the device's resolution. The
// content gives the crossword picture where the sheet has one.
void PaintSheet(QPainter& painter, const PageModel& model, int sheet, double dotsPerInch, const PageContent& content);

}  // namespace zoreslov
