// A printed page, laid out once into plain data and then painted by one
// painter (page_painter.h) onto the preview, the printer, a PDF or a PNG.
//
// Two kinds of page. "As on screen" is the page F2 prints: the crossword
// picture of the solving window, colours and all, with the print list under
// it. The clean copy and the answer key are drawn as a newspaper prints a
// crossword: a title line; the grid of the grid model (core/grid_model.h)
// with thin outlines, a bar between side-by-side squares of different words,
// small numbers in the squares' top corners and, on the answer key, the
// letters below them; then both clue lists flowing in two columns under the
// grid (beside it on a wide page, where that gives larger squares). The grid
// is as large as the page allows with every clue on the same page; only when
// the clues cannot fit beside a readable grid do they run on to further
// pages. Everything is black on white, lines and text, nothing a raster.
//
// Places are in page units of 1/720 inch from the top-left corner of the
// printable area, the same on every device; fonts are sized in page units.
#pragma once

#include <QDate>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

#include "core/crossword_state.h"
#include "core/grid_model.h"
#include "core/print_content.h"

namespace zoreslov {

inline constexpr double kPageUnitsPerInch = 720.0;
inline constexpr double kPageUnitsPerPoint = kPageUnitsPerInch / 72.0;
inline constexpr double kPageUnitsPerMillimetre = kPageUnitsPerInch / 25.4;

// What goes on the printed page.
struct PageContent {
  const CrosswordState* state = nullptr;
  int selectedSlot = 0;            // as on screen: highlighted in yellow; out of range highlights nothing
  bool enteredLetters = true;      // as on screen: draw EnteredLetters
  std::vector<Bytes> printList{};  // as on screen: the lines under the picture
  // Screen: the picture of the state as it is. Clean and Answers: the
  // newspaper page with no letters or with the solution, whatever was entered.
  PrintContent kind = PrintContent::Screen;
  QDate date{};                    // in the title of the clean copy and the answer key; today when null
};

enum class PageTextRole { Title, Date, Heading, Clue, Number, Letter };

struct PageText {
  PageTextRole role = PageTextRole::Clue;
  QString text;
  QFont font;
  QPointF origin;  // the left end of the baseline
};

struct PageSheet {
  QRectF picture;               // the crossword picture as on screen; empty when none
  std::vector<QRectF> squares;  // outlined thin
  std::vector<QLineF> bars;     // drawn thick, on the edge between two squares
  std::vector<PageText> texts;
};

struct PageModel {
  double outlineWidth = 0;
  double barWidth = 0;
  double squareSide = 0;          // 0 when there is no grid of squares
  std::vector<PageSheet> sheets;  // at least one
};

// The fonts of the newspaper page, sized in page units.
struct PageFonts {
  QFont text;   // the clue lines, their headings in bold; made as small as 10 points where that keeps them on one page
  QFont title;  // the title line
  QFont grid;   // the family of the letters and numbers, sized to the squares
};

// "Arial" throughout: the clue lines at 11 points, the title bold at 13.
PageFonts DefaultPageFonts();

// Where a square's numbers and letter stand, for squares of `side` page
// units: the numbers in the top corners, the letter under them, centred, so
// that no letter of the alphabet, with its accent or its descender, reaches
// into the numbers' row.
struct SquareTextPlaces {
  QFont numberFont;
  QFont letterFont;
  double inset = 0;           // the numbers' distance from the square's left and right edges
  double numberBaseline = 0;  // from the square's top edge
  double letterBaseline = 0;
};
SquareTextPlaces PlaceSquareText(double side, const QFont& family);

// The grid's squares, bars, numbers and letters, with the top-left corner of
// square (0, 0) at `origin`; letters only when `withLetters`.
PageSheet LayOutGrid(const GridModel& grid, QPointF origin, double side, bool withLetters, const QFont& family);

// The whole page on a printable area of `area` page units.
PageModel LayOutPageModel(const PageContent& content, QSizeF area, const PageFonts& fonts = DefaultPageFonts());

}  // namespace zoreslov
