#include "render/printed_page.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/cp1251.h"
#include "render/crossword_picture.h"

namespace zoreslov {
namespace {

constexpr int kLowestBreak = 6;  // 1-based position of the first blank a line may break at

// A4 minus usual margins at 300 dots per inch.
constexpr double kTargetWidthDots = 2250;
constexpr double kTargetHeightDots = 3300;

QString ToQString(std::string_view text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

}  // namespace

QFont DefaultPageFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(21);
  return font;
}

std::vector<Bytes> WrapPageLine(std::string_view line, int pageWidth,
                                const std::function<int(std::string_view)>& width) {
  const std::string_view t = TrimBytes(line);
  if (width(t) + kPageTextLeft > pageWidth) {
    // b counts characters from 1; the blank at position b ends the first part.
    for (int b = int(t.size()) - 1; b >= kLowestBreak; --b) {
      if (t[b - 1] == ' ' && width(t.substr(0, b)) + kPageTextLeft < pageWidth - kPageTextLeft) {
        return {Bytes(t.substr(0, b)), Bytes(t.substr(b))};
      }
    }
  }
  return {Bytes(t)};
}

QImage ComposePrintedPage(const QImage& picture, const std::vector<Bytes>& printList, int scale, const QFont& font) {
  scale = std::max(scale, 1);
  const QSizeF logicalPicture = picture.deviceIndependentSize();
  const int w = int(std::lround(logicalPicture.width()));
  const int h = int(std::lround(logicalPicture.height()));
  const int pageWidth = 2 * w;
  const int pageHeight = 5 * h;

  QImage page(pageWidth * scale, pageHeight * scale, QImage::Format_RGB32);
  page.fill(Qt::white);
  page.setDevicePixelRatio(scale);

  QPainter painter(&page);
  painter.drawImage(QRect(w / 2, 0, w, h), picture);

  // Measured once, in logical pixels, so the layout is the same at every scale.
  const QFontMetrics metrics(font);
  const auto width = [&](std::string_view text) { return metrics.horizontalAdvance(ToQString(text)); };
  painter.setFont(font);
  painter.setPen(Qt::black);
  int y = h + kPageLinePitch;
  for (const Bytes& line : printList) {
    for (const Bytes& piece : WrapPageLine(line, pageWidth, width)) {
      y += kPageLinePitch;
      if (y >= pageHeight) return page;
      if (piece.empty()) continue;
      const QString text = ToQString(piece);
      painter.fillRect(QRect(kPageTextLeft, y, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
      painter.drawText(QPoint(kPageTextLeft, y + metrics.ascent()), text);
    }
  }
  return page;
}

int PrintScale(QSize pictureSize) {
  if (pictureSize.isEmpty()) return 1;
  const double fit = std::min(kTargetWidthDots / (2.0 * pictureSize.width()),
                              kTargetHeightDots / (5.0 * pictureSize.height()));
  return std::clamp(int(std::ceil(fit)), 1, kMaxPrintScale);
}

QImage ComposeCrosswordPage(const CrosswordState& state, int selectedSlot, const std::vector<Bytes>& printList) {
  return ComposeCrosswordPage(state, selectedSlot, printList, PrintScale(CrosswordPictureSize(state)));
}

QImage ComposeCrosswordPage(const CrosswordState& state, int selectedSlot, const std::vector<Bytes>& printList,
                            int scale) {
  return ComposePrintedPage(DrawCrossword(state, selectedSlot, scale), printList, scale);
}

}  // namespace zoreslov
