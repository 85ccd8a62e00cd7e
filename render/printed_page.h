// The printed page: the crossword picture centred at the top of a page twice
// as wide and five times as high as the picture, the print list below it one
// line every 30 pixels, an over-long line broken once at a blank. The page is
// laid out in logical pixels and may be composed at a whole multiple of that
// size, so that the printer gets sharp letters instead of an enlarged raster.
#pragma once

#include <QFont>
#include <QImage>
#include <functional>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"

namespace zoreslov {

inline constexpr int kMaxPrintScale = 4;

inline constexpr int kPageTextLeft = 50;
inline constexpr int kPageLinePitch = 30;

// "Arial", regular, 21 px, black.
QFont DefaultPageFont();

// One line of the print list as it goes on the page: one piece, or two when
// it was broken. `width` measures a text in logical pixels.
std::vector<Bytes> WrapPageLine(std::string_view line, int pageWidth,
                                const std::function<int(std::string_view)>& width);

// Composes the page for a picture of logical size W × H: 2W × 5H logical
// pixels, at scale × that many device pixels (devicePixelRatio() == scale).
// Draw the picture at the same device pixel ratio for a sharp page.
QImage ComposePrintedPage(const QImage& picture, const std::vector<Bytes>& printList, int scale = 1,
                          const QFont& font = DefaultPageFont());

// The scale a page for a picture of this logical size is printed at: enough
// for about 300 dots per inch once stretched onto A4, from 1 to kMaxPrintScale
// (a large page needs little enlargement and would cost much memory).
int PrintScale(QSize pictureSize);

// The page of the crossword as shown: picture with entered letters and the
// selected word, drawn at `scale` (PrintScale when not given), and the given
// print list.
QImage ComposeCrosswordPage(const CrosswordState& state, int selectedSlot, const std::vector<Bytes>& printList);
QImage ComposeCrosswordPage(const CrosswordState& state, int selectedSlot, const std::vector<Bytes>& printList,
                            int scale);

}  // namespace zoreslov
