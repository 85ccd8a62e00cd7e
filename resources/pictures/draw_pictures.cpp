// Draws the title picture (763 × 682) and the program icon (256 × 256) that
// the windows program carries, into the folder given as the one argument.
// Run it again after changing the drawing; the PNG files are kept in the
// repository so that an ordinary build needs no extra step.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

// One word of the title grid, starting at (column, row) in cells and running right when across,
// down otherwise.
struct GridWord {
  QString letters;
  int column;
  int row;
  bool across;
  bool title;  // the program's name: red letters
};

// Cell edge in pixels and the grid's size in cells; every word must lie inside these columns and
// rows, because the letter array below is indexed without a check.
constexpr int kTitleCell = 56;
constexpr int kTitleColumns = 13;
constexpr int kTitleRows = 10;

const QColor kRed(210, 20, 20);

// A white square with a translucent shadow 3 pixels down and right; the 2-pixel border is drawn 1
// pixel inside, so its stroke stays within the cell.
void DrawCell(QPainter& painter, const QRect& cell) {
  painter.fillRect(cell.translated(3, 3), QColor(0, 0, 0, 90));
  painter.fillRect(cell, Qt::white);
  painter.setPen(QPen(QColor(20, 20, 30), 2));
  painter.drawRect(cell.adjusted(1, 1, -1, -1));
}

void DrawLetter(QPainter& painter, const QRect& cell, QChar letter, const QColor& colour, int pixelSize) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  font.setPixelSize(pixelSize);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(cell, Qt::AlignCenter, QString(letter));
}

// A clue number in the top-left corner of a cell; the point is the text baseline, 14 pixels down,
// so the 13-pixel digits clear the border.
void DrawNumber(QPainter& painter, const QRect& cell, int number) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(kRed);
  painter.drawText(cell.topLeft() + QPoint(5, 14), QString::number(number));
}

QImage DrawTitlePicture() {
  QImage image(763, 682, QImage::Format_RGB888);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient sky(0, 0, 0, image.height());
  sky.setColorAt(0.0, QColor(18, 32, 72));
  sky.setColorAt(0.78, QColor(40, 70, 130));
  sky.setColorAt(1.0, QColor(60, 96, 160));
  painter.fillRect(image.rect(), sky);

  // A faint unfilled grid behind the words, so the whole picture reads as a crossword.
  const int left = (image.width() - kTitleColumns * kTitleCell) / 2;
  // The grid is centred across the width: (763 − 13 × 56) / 2 = 17 by integer division, and its 10
  // rows of 56 end at 578, above the pale band at 610.
  const int top = 18;
  painter.setPen(QPen(QColor(255, 255, 255, 28), 1));
  for (int c = 0; c <= kTitleColumns; ++c) {
    painter.drawLine(left + c * kTitleCell, top, left + c * kTitleCell, top + kTitleRows * kTitleCell);
  }
  for (int r = 0; r <= kTitleRows; ++r) {
    painter.drawLine(left, top + r * kTitleCell, left + kTitleColumns * kTitleCell, top + r * kTitleCell);
  }

  // The title word comes first, so it takes number 1; crossing words must carry the same letter
  // wherever they share a cell.
  const GridWord words[] = {
      {QStringLiteral("ЗОРЕСЛОВ"), 2, 2, true, true},
      {QStringLiteral("КРОССВОРД"), 4, 1, false, false},
      {QStringLiteral("ЗАГАДКА"), 2, 2, false, false},
      {QStringLiteral("ВОПРОС"), 9, 2, false, false},
      {QStringLiteral("СЛОВО"), 6, 2, false, false},
      {QStringLiteral("АВРОРА"), 2, 8, true, false},
      {QStringLiteral("СЛОГ"), 9, 7, true, false},
      {QStringLiteral("ПОЛ"), 7, 0, false, false},
  };
  // The letter map exists only to check the crossings: a second word that puts a different letter
  // in a cell stops the program with exit code 1.
  QChar letterAt[kTitleColumns][kTitleRows] = {};
  for (const GridWord& word : words) {
    for (int i = 0; i < word.letters.size(); ++i) {
      QChar& cell = letterAt[word.column + (word.across ? i : 0)][word.row + (word.across ? 0 : i)];
      if (!cell.isNull() && cell != word.letters[i]) {
        std::fprintf(stderr, "crossing words disagree at %s\n", qPrintable(word.letters));
        std::exit(1);
      }
      cell = word.letters[i];
    }
  }
  // Letters of the crossing words that stay unsolved, as in a crossword in progress.
  auto solved = [](const GridWord& word, int position) {
    if (word.title) return true;
    // Since 3 × column vanishes modulo 3 and 7 is 1 modulo 3, this is (position + row) % 3 != 0;
    // for КРОССВОРД at row 1, the letters at positions 2, 5 and 8 stay empty.
    return (position * 7 + word.column * 3 + word.row) % 3 != 0;
  };

  // Every cell is painted before any letter, so a later word's cell and shadow cannot cover a
  // letter already drawn at a crossing.
  for (const GridWord& word : words) {
    for (int i = 0; i < word.letters.size(); ++i) {
      const int column = word.column + (word.across ? i : 0);
      const int row = word.row + (word.across ? 0 : i);
      DrawCell(painter, QRect(left + column * kTitleCell, top + row * kTitleCell, kTitleCell, kTitleCell));
    }
  }
  // The number advances for the title word too, though it is not drawn: ЗОРЕСЛОВ uses up 1,
  // КРОССВОРД shows 2, and ЗАГАДКА shows 3 in the cell it shares with the title's З.
  int number = 1;
  for (const GridWord& word : words) {
    for (int i = 0; i < word.letters.size(); ++i) {
      const int column = word.column + (word.across ? i : 0);
      const int row = word.row + (word.across ? 0 : i);
      const QRect cell(left + column * kTitleCell, top + row * kTitleCell, kTitleCell, kTitleCell);
      bool underTitle = false;
      // A cell within the title's row span gets only the red title letter, never a dark letter of
      // a word crossing it.
      for (const GridWord& other : words) {
        if (!other.title) continue;
        if (row == other.row && column >= other.column && column < other.column + other.letters.size()) {
          underTitle = true;
        }
      }
      if (word.title) {
        DrawLetter(painter, cell.adjusted(0, 4, 0, 4), word.letters[i], kRed, 40);
      } else if (!underTitle && solved(word, i)) {
        DrawLetter(painter, cell.adjusted(0, 3, 0, 3), word.letters[i], QColor(25, 25, 35), 30);
      }
    }
    const QRect first(left + word.column * kTitleCell, top + word.row * kTitleCell, kTitleCell, kTitleCell);
    if (!word.title) DrawNumber(painter, first, number);
    ++number;
  }

  // A pale band at the bottom: the contact line of the main window lies over it.
  QLinearGradient band(0, 610, 0, image.height());
  // The band fades in from transparent at y 610, reaches alpha 235 about 25 pixels lower and is
  // opaque at the bottom edge.
  band.setColorAt(0.0, QColor(236, 233, 216, 0));
  band.setColorAt(0.35, QColor(236, 233, 216, 235));
  band.setColorAt(1.0, QColor(236, 233, 216, 255));
  painter.fillRect(QRect(0, 610, image.width(), image.height() - 610), band);
  painter.end();
  return image;
}

QImage DrawIcon() {
  constexpr int kSize = 256;
  // ARGB, so that the corners outside the rounded plate stay transparent, whereas the title
  // picture has no alpha channel.
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QPainterPath plate;
  plate.addRoundedRect(QRectF(8, 8, kSize - 16, kSize - 16), 36, 36);
  QLinearGradient ground(0, 0, 0, kSize);
  ground.setColorAt(0.0, QColor(24, 40, 86));
  ground.setColorAt(1.0, QColor(52, 86, 150));
  painter.fillPath(plate, ground);

  // Three cells across and three down, crossing in the top-left cell.
  constexpr int kCell = 64;
  constexpr int kLeft = 40;
  constexpr int kTop = 40;
  // An L of cells: three along the top row and two more down the first column, spanning 40 to 232
  // pixels of the 256-pixel canvas.
  const QPoint cells[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
  for (const QPoint& c : cells) {
    const QRect cell(kLeft + c.x() * kCell, kTop + c.y() * kCell, kCell, kCell);
    painter.fillRect(cell, Qt::white);
    painter.setPen(QPen(QColor(20, 20, 30), 5));
    painter.drawRect(cell.adjusted(2, 2, -2, -2));
  }
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  font.setPixelSize(50);
  painter.setFont(font);
  painter.setPen(kRed);
  painter.drawText(QRect(kLeft, kTop + 4, kCell, kCell), Qt::AlignCenter, QStringLiteral("З"));
  painter.setPen(QColor(25, 25, 35));
  painter.drawText(QRect(kLeft + kCell, kTop + 4, kCell, kCell), Qt::AlignCenter, QStringLiteral("О"));
  painter.drawText(QRect(kLeft, kTop + kCell + 4, kCell, kCell), Qt::AlignCenter, QStringLiteral("А"));
  // The direction arrow of a word's first cell.
  painter.setPen(QPen(kRed, 6, Qt::SolidLine, Qt::RoundCap));
  // A right-pointing arrow with two short head strokes, drawn in the empty area to the right of
  // the down cells.
  painter.drawLine(QPointF(150, 200), QPointF(214, 200));
  painter.drawLine(QPointF(214, 200), QPointF(196, 184));
  painter.drawLine(QPointF(214, 200), QPointF(196, 216));
  painter.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object comes first, because fonts and text painting need a running GUI
  // application.
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // The && skips drawing the icon when the title picture fails to save; QImage takes the PNG
  // format from the file suffix.
  const bool saved = DrawTitlePicture().save(folder.filePath(QStringLiteral("title.png"))) &&
                     DrawIcon().save(folder.filePath(QStringLiteral("zoreslov.png")));
  if (!saved) {
    std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
