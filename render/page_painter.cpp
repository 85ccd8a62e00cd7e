#include "render/page_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "render/crossword_picture.h"

namespace zoreslov {
namespace {

// A printer's picture needs no more dots than this to look sharp.
constexpr double kPictureDotsPerInchCap = 300.0;

}  // namespace

void PaintSheet(QPainter& painter, const PageModel& model, int sheet, double dotsPerInch, const PageContent& content) {
  if (sheet < 0 || sheet >= int(model.sheets.size())) return;
  const PageSheet& page = model.sheets[size_t(sheet)];
  const double toDevice = dotsPerInch / kPageUnitsPerInch;
  painter.save();
  painter.scale(toDevice, toDevice);
  painter.setRenderHint(QPainter::Antialiasing);

  if (!page.picture.isEmpty() && content.state && content.state->SlotCount > 0) {
    // Drawn afresh at the size it gets on the paper, so its lines and
    // letters are sharp rather than an enlarged screen picture.
    const QSize logical = CrosswordPictureSize(*content.state);
    const double dots = std::min(dotsPerInch, kPictureDotsPerInchCap) * page.picture.width() / kPageUnitsPerInch;
    const QImage picture = DrawCrosswordPicture(*content.state, content.selectedSlot, content.enteredLetters,
                                                dots / logical.width());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(page.picture, picture);
  }

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, model.outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  for (const QRectF& square : page.squares) painter.drawRect(square);
  painter.setPen(QPen(Qt::black, model.barWidth, Qt::SolidLine, Qt::FlatCap));
  for (const QLineF& bar : page.bars) painter.drawLine(bar);

  painter.setPen(Qt::black);
  const QFont* font = nullptr;
  for (const PageText& text : page.texts) {
    if (!font || text.font != *font) painter.setFont(text.font);
    font = &text.font;
    painter.drawText(text.origin, text.text);
  }
  painter.restore();
}

}  // namespace zoreslov
