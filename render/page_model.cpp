#include "render/page_model.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/clue_text.h"
#include "core/picture_geometry.h"

namespace zoreslov {
namespace {

// Square sides: never smaller than a pencil needs, never larger than a
// generous newspaper square.
constexpr double kSmallestSquare = 6.0 * kPageUnitsPerMillimetre;
constexpr double kLargestSquare = 14.0 * kPageUnitsPerMillimetre;
constexpr double kOutlinePoints = 0.6;
constexpr double kClueGutter = 6.0 * kPageUnitsPerMillimetre;
// A clue column beside the grid on a wide page.
constexpr double kSideColumnWidth = 62.0 * kPageUnitsPerMillimetre;
constexpr double kTitlePoints = 13.0;
constexpr double kClueTextPoints = 11.0;
// The clue text may be made this small where that keeps the clues on the grid's page.
constexpr double kSmallestClueText = 10.0 * kPageUnitsPerPoint;

// "As on screen" keeps the picture's squares, 40 wide and 35 high.
constexpr double kScreenSquareAspect = double(kCellHeight) / double(kCellWidth);

QFont Sized(QFont font, double pageUnits) {
  font.setPixelSize(std::max(1, int(std::floor(pageUnits))));
  // Unhinted, so that what is measured here holds at every resolution.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

// One line of a clue column: its text, how far it is indented and how it is set.
struct ColumnLine {
  PageTextRole role = PageTextRole::Clue;
  QString text;
  double indent = 0;
};

// Lines that go into one column together: a clue with its wrapped lines, or
// a list's heading with its first clue.
struct Block {
  std::vector<ColumnLine> lines;
  bool startsList = false;  // a heading after another list: a gap above it, unless atop a column
};

// Breaks `text` at blanks into lines no wider than `first`, then `rest`,
// never at a blank after `lastBreak` (the letter count keeps with its word);
// a word wider than a line is cut where it must be.
std::vector<QString> Wrap(const QString& text, qsizetype lastBreak, double first, double rest,
                          const QFontMetricsF& metrics) {
  std::vector<QString> lines;
  if (lastBreak < 0) lastBreak = text.size();
  QString remaining = text;
  qsizetype offset = 0;  // of `remaining` in `text`
  while (!remaining.isEmpty()) {
    const double width = lines.empty() ? first : rest;
    if (metrics.horizontalAdvance(remaining) <= width) {
      lines.push_back(remaining);
      break;
    }
    qsizetype cut = -1;
    for (qsizetype b = std::min(remaining.size() - 1, lastBreak - offset); b > 0; --b) {
      if (remaining[b] == QLatin1Char(' ') && metrics.horizontalAdvance(remaining.left(b)) <= width) {
        cut = b;
        break;
      }
    }
    if (cut < 0) {
      cut = 1;
      while (cut + 1 < remaining.size() && metrics.horizontalAdvance(remaining.left(cut + 1)) <= width) ++cut;
    }
    lines.push_back(remaining.left(cut).trimmed());
    // Past the blanks after the cut.
    while (cut < remaining.size() && remaining[cut] == QLatin1Char(' ')) ++cut;
    remaining = remaining.mid(cut);
    offset += cut;
  }
  return lines;
}

std::vector<Block> ClueBlocks(const GridModel& grid, double columnWidth, const QFontMetricsF& metrics) {
  std::vector<Block> blocks;
  for (const bool across : {true, false}) {
    const std::vector<int>& list = across ? grid.across : grid.down;
    if (list.empty()) continue;
    Block heading;
    heading.startsList = !blocks.empty();
    heading.lines.push_back({PageTextRole::Heading, QString::fromUtf8(across ? kAcrossHeadingUtf8 : kDownHeadingUtf8), 0});
    for (size_t i = 0; i < list.size(); ++i) {
      const GridWord& word = grid.words[size_t(list[i])];
      const QString line = QString::fromStdString(word.line).trimmed();
      // Wrapped lines hang under the clue, clear of its number.
      const double indent = metrics.horizontalAdvance(QString::number(word.number) + QStringLiteral(". "));
      Block clue = i == 0 ? std::move(heading) : Block{};
      bool firstLine = true;
      const qsizetype count = line.lastIndexOf(QStringLiteral(" ("));
      for (const QString& piece : Wrap(line, count, columnWidth, columnWidth - indent, metrics)) {
        clue.lines.push_back({PageTextRole::Clue, piece, firstLine ? 0 : indent});
        firstLine = false;
      }
      blocks.push_back(std::move(clue));
    }
  }
  return blocks;
}

// Where each block goes: its column and its top within the column.
struct Placed {
  int column = 0;
  double top = 0;
};

// Where the blocks went, and whether every column held what it was given.
struct Flow {
  std::vector<Placed> places;
  bool fits = true;
};

// Fills columns in order, each block whole, moving on when a block would
// pass the column's height; the last column allowed takes whatever is left.
// Column heights beyond the list repeat its last entry.
Flow FlowBlocks(const std::vector<Block>& blocks, double lineHeight, double listGap,
                const std::vector<double>& heights, int columnLimit) {
  Flow flow;
  int column = 0;
  double top = 0;
  const auto heightOf = [&](int c) { return heights[size_t(std::min<int>(c, int(heights.size()) - 1))]; };
  for (const Block& block : blocks) {
    const double own = double(block.lines.size()) * lineHeight;
    double gap = top > 0 && block.startsList ? listGap : 0;
    // On to the next column while the block does not fit, unless no later
    // column is taller: then it stands atop this one.
    while (top + gap + own > heightOf(column) && column + 1 < columnLimit &&
           (top > 0 || heightOf(column) < heights.back())) {
      ++column;
      top = 0;
      gap = 0;
    }
    if (top + gap + own > heightOf(column)) flow.fits = false;
    flow.places.push_back({column, top + gap});
    top += gap + own;
  }
  return flow;
}

// The smallest column height that holds all blocks in `columns` columns.
double BalancedHeight(const std::vector<Block>& blocks, double lineHeight, double listGap, int columns) {
  double total = 0;
  for (const Block& block : blocks) total += double(block.lines.size()) * lineHeight + listGap;
  double low = 0, high = total + lineHeight;
  for (int i = 0; i < 40 && high - low > 0.5; ++i) {
    const double middle = (low + high) / 2;
    if (FlowBlocks(blocks, lineHeight, listGap, {middle}, columns).fits) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

// One way to set the page: the grid's square side, and the clue columns
// either under the grid or beside it.
struct Arrangement {
  double side = 0;
  bool beside = false;
  int columns = 2;
  double columnWidth = 0;
  double clueHeight = 0;
  double textSize = 0;  // of the clue text, in page units
};

// The title line: the program's name and the word count at the left, the
// date at the right, or under the title where the page is too narrow for
// both. Returns the height it takes.
double AddTitle(PageSheet& sheet, const PageContent& content, const GridModel& grid, const PageFonts& fonts,
                double width) {
  const QFont& font = fonts.title;
  const QFontMetricsF metrics(font);
  QString title = QString::fromStdString(CrosswordTitle(int(grid.words.size()), grid.title));
  if (content.kind == PrintContent::Answers) title += QStringLiteral(" — ответы");
  if (content.number > 0) title = QStringLiteral("%1. %2").arg(content.number).arg(title);
  const QString date = (content.date.isValid() ? content.date : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
  double baseline = metrics.ascent();
  double right = 0;
  for (const QString& line : Wrap(title, -1, width, width, metrics)) {
    if (right > 0) baseline += metrics.lineSpacing();
    sheet.texts.push_back({PageTextRole::Title, line, font, QPointF(0, baseline)});
    right = metrics.horizontalAdvance(line);
  }
  const double dateWidth = metrics.horizontalAdvance(date);
  if (right + metrics.averageCharWidth() * 2 + dateWidth > width) baseline += metrics.lineSpacing();
  sheet.texts.push_back({PageTextRole::Date, date, font, QPointF(width - dateWidth, baseline)});
  return baseline - metrics.ascent() + metrics.lineSpacing();
}

void PlaceColumns(std::vector<PageSheet>& sheets, size_t firstSheet, const std::vector<Block>& blocks,
                  const Flow& flow, const std::vector<QPointF>& columnOrigins, int columnsPerSheet,
                  const QFont& font, double lineHeight) {
  const QFontMetricsF metrics(font);
  const QFont heading = Bold(font);
  for (size_t b = 0; b < blocks.size(); ++b) {
    const int column = flow.places[b].column;
    const size_t sheet = firstSheet + size_t(column / columnsPerSheet);
    while (sheets.size() <= sheet) sheets.emplace_back();
    // The first sheet's columns start under the grid; later sheets' at the top.
    const QPointF origin = sheet == firstSheet ? columnOrigins[size_t(column % columnsPerSheet)]
                                               : QPointF(columnOrigins[size_t(column % columnsPerSheet)].x(), 0);
    double top = origin.y() + flow.places[b].top;
    for (const ColumnLine& line : blocks[b].lines) {
      const bool isHeading = line.role == PageTextRole::Heading;
      sheets[sheet].texts.push_back({line.role, line.text, isHeading ? heading : font,
                                     QPointF(origin.x() + line.indent, top + metrics.ascent())});
      top += lineHeight;
    }
  }
}

}  // namespace

PageFonts DefaultPageFonts() {
  PageFonts fonts;
  fonts.text = Sized(QFont(QStringLiteral("Arial")), kClueTextPoints * kPageUnitsPerPoint);
  fonts.title = Bold(Sized(QFont(QStringLiteral("Arial")), kTitlePoints * kPageUnitsPerPoint));
  fonts.grid = QFont(QStringLiteral("Arial"));
  return fonts;
}

PageModel LayOutPageModel(const PageContent& content, QSizeF area, const PageFonts& fonts) {
  PageModel model;
  model.sheets.emplace_back();
  if (!content.state) return model;
  const bool screen = content.kind == PrintContent::Screen;
  // The clean copy and the key show their own letters, whatever was entered.
  const auto shown =
      screen ? nullptr : std::make_unique<CrosswordState>(StateForPrintContent(*content.state, content.kind));
  const GridModel grid = BuildGridModel(shown ? *shown : *content.state);
  const double width = area.width(), height = area.height();
  const double titleHeight = AddTitle(model.sheets.front(), content, grid, fonts, width);
  // In square widths: the rows are shorter than the columns are wide as on screen.
  const double aspect = screen ? kScreenSquareAspect : 1.0;
  const double columnsOfGrid = std::max(grid.columns, 1), rowsOfGrid = std::max(grid.rows, 1) * aspect;

  // The arrangement with the largest squares, at the larger clue text that
  // keeps every clue on the grid's page.
  std::optional<Arrangement> best;
  std::vector<double> textSizes{double(fonts.text.pixelSize())};
  if (textSizes.front() > kSmallestClueText) textSizes.push_back(kSmallestClueText);
  for (const double size : textSizes) {
    const QFont text = Sized(fonts.text, size);
    const QFontMetricsF metrics(text);
    const double line = metrics.lineSpacing();
    const double top = titleHeight + line / 2;
    std::vector<Arrangement> candidates;
    {
      Arrangement under;
      under.textSize = size;
      under.columnWidth = (width - kClueGutter) / 2;
      under.clueHeight = BalancedHeight(ClueBlocks(grid, under.columnWidth, metrics), line, line / 2, 2);
      under.side =
          std::min({width / columnsOfGrid, (height - top - line - under.clueHeight) / rowsOfGrid, kLargestSquare});
      candidates.push_back(under);
    }
    for (const int columns : {1, 2}) {
      Arrangement beside;
      beside.textSize = size;
      beside.beside = true;
      beside.columns = columns;
      beside.columnWidth = kSideColumnWidth;
      const double clueWidth = columns * kSideColumnWidth + (columns - 1) * kClueGutter;
      if (clueWidth > 0.6 * width) continue;
      beside.clueHeight = BalancedHeight(ClueBlocks(grid, kSideColumnWidth, metrics), line, line / 2, columns);
      if (beside.clueHeight > height - top) continue;
      beside.side = std::min({(width - clueWidth - kClueGutter) / columnsOfGrid, (height - top) / rowsOfGrid, kLargestSquare});
      candidates.push_back(beside);
    }
    for (const Arrangement& candidate : candidates) {
      // Clues under the grid unless beside it the squares are clearly larger.
      const double margin = candidate.beside ? 1.05 : 1.0;
      if (candidate.side >= kSmallestSquare && (!best || candidate.side > margin * best->side)) best = candidate;
    }
    if (best) break;
  }

  const QFont text = best ? Sized(fonts.text, best->textSize) : fonts.text;
  const QFontMetricsF metrics(text);
  const double line = metrics.lineSpacing();
  const double gridTop = titleHeight + line / 2;

  Arrangement chosen;
  if (best) {
    chosen = *best;
  } else {
    // Too many clues for one page: the grid as large as the first page
    // allows, the clues under it and on as many pages as they need.
    chosen.columnWidth = (width - kClueGutter) / 2;
    chosen.side = std::min({width / columnsOfGrid, (height - gridTop) / rowsOfGrid, kLargestSquare});
  }
  model.squareSide = chosen.side;
  const double gridWidth = grid.columns * chosen.side, gridHeight = grid.rows * chosen.side * aspect;
  const double clueWidth = chosen.beside ? chosen.columns * chosen.columnWidth + (chosen.columns - 1) * kClueGutter : 0;
  // Centred across the page, or in the room the clue columns beside it leave.
  const double gridLeft = chosen.beside ? (width - clueWidth - kClueGutter - gridWidth) / 2 : (width - gridWidth) / 2;
  PageGrid page{grid, {QPointF(gridLeft, gridTop), chosen.side, chosen.side * aspect}, {}};
  page.drawing.family = fonts.grid;
  if (screen) {
    page.drawing.look = GridLook::Screen;
    page.drawing.selectedWord = content.selectedSlot < int(grid.words.size()) ? content.selectedSlot : -1;
    page.drawing.letters = content.enteredLetters;
  } else {
    page.drawing.look = GridLook::Paper;
    page.drawing.letters = content.kind == PrintContent::Answers;
    page.drawing.outlineWidth = kOutlinePoints * kPageUnitsPerPoint;
    // Bars about a tenth of the square, never lost beside the outlines nor heavy.
    page.drawing.barWidth = std::clamp(0.1 * chosen.side, 1.5 * kPageUnitsPerPoint, 3.0 * kPageUnitsPerPoint);
  }
  model.sheets.front().grids.push_back(std::move(page));

  const std::vector<Block> blocks = ClueBlocks(grid, chosen.columnWidth, metrics);
  std::vector<QPointF> origins;
  Flow flow;
  if (chosen.beside) {
    const double left = width - clueWidth;
    for (int c = 0; c < chosen.columns; ++c) origins.emplace_back(left + c * (chosen.columnWidth + kClueGutter), gridTop);
    flow = FlowBlocks(blocks, line, line / 2, {chosen.clueHeight}, chosen.columns);
  } else {
    const double top = gridTop + gridHeight + line;
    for (int c = 0; c < 2; ++c) origins.emplace_back(c * (chosen.columnWidth + kClueGutter), top);
    if (best) {
      flow = FlowBlocks(blocks, line, line / 2, {chosen.clueHeight}, 2);
    } else {
      flow = FlowBlocks(blocks, line, line / 2, {height - top, height - top, height}, 1 << 20);
    }
  }
  PlaceColumns(model.sheets, 0, blocks, flow, origins, chosen.beside ? chosen.columns : 2, text, line);
  return model;
}

PageModel LayOutAnswerKeys(const std::vector<const CrosswordState*>& crosswords, int firstNumber, QSizeF area,
                           const PageFonts& fonts) {
  PageModel model;
  const QFont title = fonts.title;
  const QFontMetricsF metrics(title);
  // Two keys across and three down: a key of 20 words keeps squares of about 5 mm.
  constexpr int kAcross = 2, kDown = 3;
  const double gutter = kClueGutter;
  const double cellWidth = (area.width() - (kAcross - 1) * gutter) / kAcross;
  const double cellHeight = (area.height() - (kDown - 1) * gutter) / kDown;
  for (size_t k = 0; k < crosswords.size(); ++k) {
    const int place = int(k % (kAcross * kDown));
    if (place == 0) model.sheets.emplace_back();
    PageSheet& sheet = model.sheets.back();
    const QPointF corner((place % kAcross) * (cellWidth + gutter), (place / kAcross) * (cellHeight + gutter));
    const QString heading =
        QStringLiteral("Кроссворд %1 — ответы").arg(firstNumber + int(k));
    sheet.texts.push_back({PageTextRole::Title, heading, title, corner + QPointF(0, metrics.ascent())});
    if (!crosswords[k]) continue;
    const auto answers = std::make_unique<CrosswordState>(StateForPrintContent(*crosswords[k], PrintContent::Answers));
    GridModel grid = BuildGridModel(*answers);
    const double top = metrics.lineSpacing() * 1.5;
    const double side = std::min({cellWidth / std::max(grid.columns, 1), (cellHeight - top) / std::max(grid.rows, 1),
                                  kLargestSquare});
    // Centred across its place on the sheet.
    const double left = (cellWidth - grid.columns * side) / 2;
    PageGrid page{std::move(grid), {corner + QPointF(left, top), side, side}, {}};
    page.drawing.look = GridLook::Paper;
    page.drawing.letters = true;
    page.drawing.family = fonts.grid;
    page.drawing.outlineWidth = kOutlinePoints * kPageUnitsPerPoint;
    page.drawing.barWidth = std::clamp(0.1 * side, 1.5 * kPageUnitsPerPoint, 3.0 * kPageUnitsPerPoint);
    if (model.squareSide == 0) model.squareSide = side;
    sheet.grids.push_back(std::move(page));
  }
  if (model.sheets.empty()) model.sheets.emplace_back();
  return model;
}

QPageLayout StandardPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

}  // namespace zoreslov
