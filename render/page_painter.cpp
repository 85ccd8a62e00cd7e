/*
 * Turns a laid-out page model into drawing calls. PaintSheet scales the painter from page units to
 * device dots and draws one sheet's grids first, then its texts over them. PaintPages runs
 * PaintSheet over every sheet of a paged device, and RenderSheetImages runs it into white images
 * of the whole paper, each shifted to the printable area's corner. PrintableArea turns a layout's
 * paint rectangle from points into page units, and that is the area LayOutForDevice and
 * RenderPageImages lay the model out on.
 */
#include "render/page_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace zoreslov {

void PaintSheet(QPainter& painter, const PageModel& model, int sheet, double dotsPerInch) {
  // A sheet out of range draws nothing and leaves the painter untouched.
  if (sheet < 0 || sheet >= int(model.sheets.size())) return;
  const PageSheet& page = model.sheets[size_t(sheet)];
  // At 1200 dots per inch one page unit is 1200 / 720 ≈ 1.667 dots, so after the scale every
  // coordinate of the model is used as it stands.
  const double toDevice = dotsPerInch / kPageUnitsPerInch;
  // Save and restore keep the scale and the hints from staying on the caller's painter, which
  // PaintPages reuses for every sheet.
  painter.save();
  painter.scale(toDevice, toDevice);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const PageGrid& grid : page.grids) PaintGrid(painter, grid.model, grid.placement, grid.drawing);

  painter.setPen(Qt::black);
  const QFont* font = nullptr;
  for (const PageText& text : page.texts) {
    // The font is set only when it differs from the previous text's; the pointer stays valid
    // because it points into page.texts.
    if (!font || text.font != *font) painter.setFont(text.font);
    font = &text.font;
    painter.drawText(text.origin, text.text);
  }
  painter.restore();
}

QSizeF PrintableArea(const QPageLayout& layout) {
  // One point is ten page units: A4 less 15 mm margins, about 510 × 757 points, becomes about 5102
  // × 7569 page units.
  return layout.paintRect(QPageLayout::Point).size() * kPageUnitsPerPoint;
}

PageModel LayOutForDevice(const PageContent& content, const QPagedPaintDevice& device) {
  return LayOutPageModel(content, PrintableArea(device.pageLayout()));
}

int PaintPages(QPainter& painter, QPagedPaintDevice& device, const PageModel& model) {
  const double dotsPerInch = device.logicalDpiX();
  for (int sheet = 0; sheet < int(model.sheets.size()); ++sheet) {
    // The first sheet goes on the page the device opened when the painter began.
    if (sheet > 0) device.newPage();
    PaintSheet(painter, model, sheet, dotsPerInch);
  }
  return int(model.sheets.size());
}

std::vector<QImage> RenderSheetImages(const PageModel& model, const QPageLayout& pageLayout, int dotsPerInch) {
  const QRect full = pageLayout.fullRectPixels(dotsPerInch);
  const QRect paint = pageLayout.paintRectPixels(dotsPerInch);
  std::vector<QImage> images;
  // At 300 dots per inch this gives 11811 dots per metre.
  const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
  for (int sheet = 0; sheet < int(model.sheets.size()); ++sheet) {
    QImage image(full.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    // The shift is in pixels because it comes before PaintSheet's scale, so the margin is that of
    // the paper at this resolution.
    painter.translate(paint.topLeft());
    PaintSheet(painter, model, sheet, dotsPerInch);
    painter.end();
    images.push_back(std::move(image));
  }
  return images;
}

std::vector<QImage> RenderPageImages(const PageContent& content, const QPageLayout& pageLayout, int dotsPerInch) {
  return RenderSheetImages(LayOutPageModel(content, PrintableArea(pageLayout)), pageLayout, dotsPerInch);
}

}  // namespace zoreslov
