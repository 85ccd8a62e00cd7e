#include "render/page_model.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/clue_text.h"
#include "core/cp1251.h"
#include "render/printed_page.h"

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

const QString kAlphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kDigits = QStringLiteral("0123456789");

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
  QString title = QString::fromStdString(CrosswordTitle(int(grid.words.size())));
  if (content.kind == PrintContent::Answers) title += QStringLiteral(" — ответы");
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

PageModel LayOutScreenPage(const PageContent& content, QSizeF area) {
  PageModel model;
  const PageLayout layout = LayOutCrosswordPage(content, area);
  const QFont font = PageTextFont();
  const double ascent = QFontMetricsF(font).ascent();
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    PageSheet sheet;
    if (p == 0) sheet.picture = layout.picture;
    for (const PageLine& line : layout.pages[p]) {
      if (line.text.empty()) continue;
      sheet.texts.push_back({PageTextRole::Clue, QString::fromStdString(Cp1251ToUtf8(line.text)), font,
                             QPointF(0, line.top + ascent)});
    }
    model.sheets.push_back(std::move(sheet));
  }
  return model;
}

}  // namespace

PageFonts DefaultPageFonts() {
  PageFonts fonts;
  fonts.text = Sized(QFont(QStringLiteral("Arial")), kClueTextPoints * kPageUnitsPerPoint);
  fonts.title = Bold(Sized(QFont(QStringLiteral("Arial")), kTitlePoints * kPageUnitsPerPoint));
  fonts.grid = QFont(QStringLiteral("Arial"));
  return fonts;
}

SquareTextPlaces PlaceSquareText(double side, const QFont& family) {
  SquareTextPlaces places;
  places.inset = 0.08 * side;
  const double top = 0.07 * side, bottom = 0.06 * side, gap = 0.05 * side;

  places.numberFont = Sized(family, 0.28 * side);
  const QRectF digits = QFontMetricsF(places.numberFont).tightBoundingRect(kDigits);
  places.numberBaseline = top - digits.top();
  const double letterTop = places.numberBaseline + digits.bottom() + gap;

  // The letter's size from the whole alphabet's ink at a large size: its
  // tallest accent (Й) and deepest descender (Д, Щ) must fit between the
  // numbers' row and the bottom, its widest letter between the insets.
  constexpr double kProbe = 1000;
  const QFontMetricsF probe(Sized(family, kProbe));
  const QRectF ink = probe.tightBoundingRect(kAlphabet);
  double widest = 0;
  for (const QChar letter : kAlphabet) widest = std::max(widest, probe.tightBoundingRect(letter).width());
  const double room = side - bottom - letterTop;
  const double size = std::min(room / ink.height(), (side - 2 * places.inset) / widest) * kProbe;
  places.letterFont = Sized(family, size);
  const QRectF letters = QFontMetricsF(places.letterFont).tightBoundingRect(kAlphabet);
  // Centred in the room left, by the whole alphabet's ink.
  places.letterBaseline = letterTop + (room - letters.height()) / 2 - letters.top();
  return places;
}

PageSheet LayOutGrid(const GridModel& grid, QPointF origin, double side, bool withLetters, const QFont& family) {
  PageSheet sheet;
  const SquareTextPlaces places = PlaceSquareText(side, family);
  const QFontMetricsF numberMetrics(places.numberFont);
  const QFontMetricsF letterMetrics(places.letterFont);
  for (const GridSquare& square : grid.squares) {
    const QRectF rect(origin.x() + square.column * side, origin.y() + square.row * side, side, side);
    sheet.squares.push_back(rect);
    if (square.barRight) sheet.bars.emplace_back(rect.topRight(), rect.bottomRight());
    if (square.barBelow) sheet.bars.emplace_back(rect.bottomLeft(), rect.bottomRight());
    for (size_t n = 0; n < square.numbers.size() && n < 2; ++n) {
      // The first number in the top left corner, a second one in the top right.
      const QString number = QString::number(square.numbers[n]);
      const double x = n == 0 ? rect.left() + places.inset
                              : rect.right() - places.inset - numberMetrics.horizontalAdvance(number);
      sheet.texts.push_back({PageTextRole::Number, number, places.numberFont, QPointF(x, rect.top() + places.numberBaseline)});
    }
    if (withLetters && !square.letter.empty()) {
      const QString letter = QString::fromStdString(square.letter);
      const double x = rect.center().x() - letterMetrics.horizontalAdvance(letter) / 2;
      sheet.texts.push_back({PageTextRole::Letter, letter, places.letterFont, QPointF(x, rect.top() + places.letterBaseline)});
    }
  }
  return sheet;
}

PageModel LayOutPageModel(const PageContent& content, QSizeF area, const PageFonts& fonts) {
  if (!content.state || content.kind == PrintContent::Screen) return LayOutScreenPage(content, area);

  PageModel model;
  const GridModel grid = BuildGridModel(*content.state);
  const double width = area.width(), height = area.height();
  model.sheets.emplace_back();
  const double titleHeight = AddTitle(model.sheets.front(), content, grid, fonts, width);
  const double columnsOfGrid = std::max(grid.columns, 1), rowsOfGrid = std::max(grid.rows, 1);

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
      under.side = std::min({width / columnsOfGrid, (height - top - line - under.clueHeight) / rowsOfGrid, kLargestSquare});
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
  model.outlineWidth = kOutlinePoints * kPageUnitsPerPoint;
  // Bars about a tenth of the square, never lost beside the outlines nor heavy.
  model.barWidth = std::clamp(0.1 * chosen.side, 1.5 * kPageUnitsPerPoint, 3.0 * kPageUnitsPerPoint);

  const double gridWidth = grid.columns * chosen.side, gridHeight = grid.rows * chosen.side;
  const double clueWidth = chosen.beside ? chosen.columns * chosen.columnWidth + (chosen.columns - 1) * kClueGutter : 0;
  // Centred across the page, or in the room the clue columns beside it leave.
  const double gridLeft = chosen.beside ? (width - clueWidth - kClueGutter - gridWidth) / 2 : (width - gridWidth) / 2;
  PageSheet gridSheet = LayOutGrid(grid, QPointF(gridLeft, gridTop), chosen.side,
                                   content.kind == PrintContent::Answers, fonts.grid);
  PageSheet& first = model.sheets.front();
  first.squares = std::move(gridSheet.squares);
  first.bars = std::move(gridSheet.bars);
  first.texts.insert(first.texts.end(), gridSheet.texts.begin(), gridSheet.texts.end());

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

}  // namespace zoreslov
