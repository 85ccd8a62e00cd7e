// The one painter of the crossword grid: the solving window's picture, every
// printed page, its PDF, PNG and SVG draw the squares of a grid model
// (core/grid_model.h) through it, in one of two looks.
//
// Screen: white squares with black outlines on a black ground, the selected
// word in yellow, each word's number and arrow in dark red in its first
// square, the letters entered. Paper: thin black outlines on white, a thick
// bar between side-by-side squares of different words, small black numbers.
//
// Squares are placed by their top-left corner and size in the painter's
// coordinates; the painter works in the device's pixels underneath, so on a
// raster every outline lands on whole pixels and stays at least one pixel
// wide at any scale, and numbers keep a readable size on a small screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "core/grid_model.h"

class QPainter;

namespace zoreslov {

enum class GridLook { Screen, Paper };

// Where the grid stands: the top-left corner of square (0, 0) and the size of one square.
struct GridPlacement {
  QPointF origin;
  double squareWidth = 0;
  double squareHeight = 0;
};

struct GridDrawing {
  GridLook look = GridLook::Paper;
  int selectedWord = -1;        // index into GridModel::words shown in yellow (screen only); -1 for none
  bool letters = false;         // draw each square's `entered` letter
  QFont family{};               // the family of letters and numbers; sizes are the painter's
  double outlineWidth = 0;      // paper: in the painter's units
  double barWidth = 0;          // paper: in the painter's units
};

// Screen colours. The numbers are a dark red that reads at 4.5 : 1 or better
// on white and on yellow.
inline const QColor kScreenGround(0, 0, 0);
inline const QColor kScreenSquare(255, 255, 255);
inline const QColor kScreenSelected(255, 255, 0);
inline const QColor kScreenMark(176, 0, 0);

// A number on the screen is never set smaller than this many device pixels.
inline constexpr double kSmallestScreenNumberPixels = 9.0;

// The rectangle of every square, in the order of GridModel::squares.
std::vector<QRectF> GridSquareRects(const GridModel& grid, const GridPlacement& placement);

// The bars between side-by-side squares of different words.
std::vector<QLineF> GridBars(const GridModel& grid, const GridPlacement& placement);

// Where a square's numbers and letter stand, for a square of `width` ×
// `height` units: the numbers in the top corners, the letter under them,
// centred, so that no letter of the alphabet, with its accent or its
// descender, reaches into the numbers' row. `smallestNumber` is the least
// size of the numbers in the same units (it wins over the square's share).
struct SquareTextPlaces {
  QFont numberFont;
  QFont letterFont;
  double inset = 0;           // the numbers' distance from the square's left and right edges
  double numberBaseline = 0;  // from the square's top edge
  double letterBaseline = 0;
  double accentedLetterBaseline = 0;  // Ё and Й: as low as needed to keep their accents under the numbers
  // The letter of a square that holds no number: as large as the square
  // allows up to `freeShare` of its height (never smaller than above),
  // centred in the whole square.
  QFont freeLetterFont;
  double freeLetterBaseline = 0;
};
SquareTextPlaces PlaceSquareText(double width, double height, const QFont& family, double smallestNumber = 0,
                                 double numberInset = -1, double freeShare = 0);

// The baseline of `letter` in a square with a number, from its top edge.
double LetterBaseline(const SquareTextPlaces& places, const QString& letter);

void PaintGrid(QPainter& painter, const GridModel& grid, const GridPlacement& placement, const GridDrawing& drawing);

// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace zoreslov
