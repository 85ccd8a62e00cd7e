// A printed page, laid out once into plain data and then painted by one
// painter (page_painter.h) onto the preview, the printer, a PDF, a PNG or an
// SVG.
//
// Every page is set the same way: a title line; the crossword's grid from
// the grid model (core/grid_model.h), drawn by the grid painter
// (grid_painter.h); then both clue lists flowing in two columns under the
// grid (beside it on a wide page, where that gives larger squares). "As on
// screen" draws the grid in the solving window's look, with the letters
// entered and the selected word in yellow; the clean copy and the answer key
// in the newspaper's look, with bars between side-by-side squares of
// different words, and the answer key with the letters. The grid is as large
// as the page allows with every clue on the same page; only when the clues
// cannot fit beside a readable grid do they run on to further pages.
//
// A booklet's answer keys are set several to a page, each grid under its
// crossword's number.
//
// Places are in page units of 1/720 inch from the top-left corner of the
// printable area, the same on every device; fonts are sized in page units.
#pragma once

#include <QDate>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

#include "core/crossword_state.h"
#include "core/grid_model.h"
#include "core/print_content.h"
#include "render/grid_painter.h"

namespace zoreslov {

inline constexpr double kPageUnitsPerInch = 720.0;
inline constexpr double kPageUnitsPerPoint = kPageUnitsPerInch / 72.0;
inline constexpr double kPageUnitsPerMillimetre = kPageUnitsPerInch / 25.4;

// What goes on the printed page.
struct PageContent {
  const CrosswordState* state = nullptr;
  int selectedSlot = 0;        // as on screen: highlighted in yellow; out of range highlights nothing
  bool enteredLetters = true;  // as on screen: draw EnteredLetters
  // Screen: the crossword of the state as it is. Clean and Answers: the
  // newspaper page with no letters or with the solution, whatever was entered.
  PrintContent kind = PrintContent::Screen;
  QDate date{};    // in the title; today when null
  int number = 0;  // in a booklet, the crossword's number, put before its title; 0 for none
};

enum class PageTextRole { Title, Date, Heading, Clue };

struct PageText {
  PageTextRole role = PageTextRole::Clue;
  QString text;
  QFont font;
  QPointF origin;  // the left end of the baseline
};

// One grid on a sheet: the model, where its squares stand and how they are drawn.
struct PageGrid {
  GridModel model;
  GridPlacement placement;
  GridDrawing drawing;
};

struct PageSheet {
  std::vector<PageGrid> grids;
  std::vector<PageText> texts;
};

struct PageModel {
  double squareSide = 0;          // the width of the first grid's squares; 0 when there is none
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

// The whole page on a printable area of `area` page units.
PageModel LayOutPageModel(const PageContent& content, QSizeF area, const PageFonts& fonts = DefaultPageFonts());

// The answer keys of a booklet's crosswords, several to a sheet, each titled
// with its number in the booklet: `firstNumber` for the first one, then on.
PageModel LayOutAnswerKeys(const std::vector<const CrosswordState*>& crosswords, int firstNumber, QSizeF area,
                           const PageFonts& fonts = DefaultPageFonts());

// The page layout of printing and of the exported pages: A4, portrait, 15 mm margins.
QPageLayout StandardPageLayout();

}  // namespace zoreslov
