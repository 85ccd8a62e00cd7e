/*
 * Lays out a crossword page as text lines under a scaled picture. WrapPageText breaks each
 * print-list line to the page width. LayOutPage sizes the picture and deals the wrapped pieces
 * onto pages, keeping each list's heading with its first clue. LayOutCrosswordPage measures with
 * the page text font. The file also paints pages and renders images through the page model, and
 * gives the standard A4 layout.
 */
#include "render/printed_page.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "render/crossword_picture.h"
#include "render/page_painter.h"

namespace zoreslov {
namespace {

// The picture takes at most this share of the printable height...
constexpr double kPictureHeightShare = 0.6;
// ...and is made at most this much smaller to keep all clues on one page.
constexpr double kSmallestPictureShrink = 0.6;

// The texts are CP1251 bytes and reach Qt as UTF-8.
QString ToQString(std::string_view text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

}  // namespace

QFont PageTextFont() {
  QFont font(QStringLiteral("Arial"));
  // The size is in page units, ten per point.
  font.setPixelSize(int(std::lround(kPageTextPoints * kPageUnitsPerPoint)));
  // Unhinted, so that the widths measured here hold at every device resolution.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The line is trimmed once. The loop stops when the rest fits or is a single byte, so an empty
// line gives one empty piece.
std::vector<Bytes> WrapPageText(std::string_view line, double maxWidth, const PageTextWidth& width) {
  std::string_view rest = TrimBytes(line);
  std::vector<Bytes> pieces;
  while (rest.size() > 1 && width(rest) > maxWidth) {
    size_t cut = 0;
    // The last blank whose text before it fits; the blank goes with that piece.
    for (size_t b = rest.size() - 1; b >= 1; --b) {
      if (rest[b - 1] == ' ' && b > 1 && width(rest.substr(0, b - 1)) <= maxWidth) {
        cut = b;
        break;
      }
    }
    if (cut == 0) {
      // A word wider than the whole line: as many characters as fit, at least one.
      cut = 1;
      while (cut + 1 < rest.size() && width(rest.substr(0, cut + 1)) <= maxWidth) ++cut;
    }
    pieces.emplace_back(rest.substr(0, cut));
    rest = rest.substr(cut);
  }
  pieces.emplace_back(rest);
  return pieces;
}

PageLayout LayOutPage(QSizeF area, QSizeF pictureSize, const std::vector<Bytes>& printList,
                      const PageTextWidth& width, double lineHeight) {
  PageLayout layout;
  layout.lineHeight = lineHeight;
  const double pageWidth = area.width();
  const double pageHeight = area.height();

  std::vector<Bytes> pieces;
  // The pieces that are a list's heading, kept on one page with the first clue under them.
  std::vector<bool> heading;
  // The headings are compared in CP1251, after trimming, with the trimmed line.
  const Bytes across = Utf8ToCp1251(kAcrossHeadingUtf8), down = Utf8ToCp1251(kDownHeadingUtf8);
  for (const Bytes& line : printList) {
    const std::string_view trimmed = TrimBytes(line);
    const bool isHeading = trimmed == across || trimmed == down;
    for (Bytes& piece : WrapPageText(line, pageWidth, width)) {
      pieces.push_back(std::move(piece));
      heading.push_back(isHeading);
    }
  }
  // Each wrapped piece counts as one line height.
  const double textHeight = double(pieces.size()) * lineHeight;
  const double gap = lineHeight;

  double scale = 0;
  if (!pictureSize.isEmpty()) {
    // The largest scale that both fits the page width and keeps the picture within 60% of the
    // height.
    const double largest = std::min(pageWidth / pictureSize.width(),
                                    kPictureHeightShare * pageHeight / pictureSize.height());
    scale = largest;
    // On a page 7000 high, with a picture 1000 high, a gap of 200 and text of 3000, the largest
    // scale 4.2 needs 7400. The one-page scale (7000 − 200 − 3000) / 1000 = 3.8 is at least 0.6 ×
    // 4.2 = 2.52, so it is used. A smaller or negative one-page scale keeps 4.2, and the text runs
    // on.
    if (pictureSize.height() * largest + gap + textHeight > pageHeight) {
      const double onePage = (pageHeight - gap - textHeight) / pictureSize.height();
      if (onePage >= kSmallestPictureShrink * largest) scale = onePage;
    }
  }
  const QSizeF picture = pictureSize * scale;
  // The picture is centred across the width at the top of the first page.
  layout.picture = QRectF(QPointF((pageWidth - picture.width()) / 2, 0), picture);

  layout.pages.emplace_back();
  double top = picture.isEmpty() ? 0 : picture.height() + gap;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Bytes& piece = pieces[i];
    // A heading claims its own line plus every line down to the first non-empty piece under it.
    double keep = lineHeight;
    if (heading[i]) {
      // Down to the first line of text under the heading.
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        keep += lineHeight;
        if (!pieces[j].empty()) break;
      }
    }
    // An empty page is never left behind, so a block taller than the page still goes somewhere.
    if (top + keep > pageHeight && !layout.pages.back().empty()) {
      layout.pages.emplace_back();
      top = 0;
    }
    // A new page starts with text, not with the blank line between lists.
    if (top == 0 && piece.empty() && layout.pages.size() > 1) continue;
    layout.pages.back().push_back(PageLine{std::move(piece), top});
    top += lineHeight;
  }
  return layout;
}

PageLayout LayOutCrosswordPage(const PageContent& content, QSizeF area) {
  const QFontMetricsF metrics(PageTextFont());
  const auto width = [&metrics](std::string_view text) { return metrics.horizontalAdvance(ToQString(text)); };
  // Without a state the picture size is empty, so the scale stays 0 and the text starts at the
  // top.
  const QSizeF picture = content.state ? QSizeF(CrosswordPictureSize(*content.state)) : QSizeF();
  return LayOutPage(area, picture, content.printList, width, metrics.lineSpacing());
}

int PaintCrosswordPages(QPainter& painter, QPagedPaintDevice& device, const PageContent& content) {
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
  // The printable area is changed from points into page units, as PrintableArea does.
  const PageModel model = LayOutPageModel(content, area.size() * kPageUnitsPerPoint);
  const double dotsPerInch = device.logicalDpiX();
  for (int sheet = 0; sheet < int(model.sheets.size()); ++sheet) {
    if (sheet > 0) device.newPage();
    // The first sheet uses the page already open; each further sheet starts a new device page.
    PaintSheet(painter, model, sheet, dotsPerInch, content);
  }
  return int(model.sheets.size());
}

QPageLayout StandardPageLayout() {
  // A4, portrait, 15 mm margins on every side.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

std::vector<QImage> RenderPageImages(const PageContent& content, const QPageLayout& pageLayout, int dotsPerInch) {
  const QRect full = pageLayout.fullRectPixels(dotsPerInch);
  const QRect paint = pageLayout.paintRectPixels(dotsPerInch);
  const PageModel model =
      LayOutPageModel(content, pageLayout.paintRect(QPageLayout::Point).size() * kPageUnitsPerPoint);
  std::vector<QImage> images;
  const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
  for (int sheet = 0; sheet < int(model.sheets.size()); ++sheet) {
    QImage image(full.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    // Text antialiasing is asked for before the shift to the printable corner and the painting.
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(paint.topLeft());
    PaintSheet(painter, model, sheet, dotsPerInch, content);
    painter.end();
    images.push_back(std::move(image));
  }
  return images;
}

}  // namespace zoreslov
