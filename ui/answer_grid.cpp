/*
 * Lists crossword words in four columns (number, clue, squares, mark) under section headings, and
 * turns the person's keys and clicks into signals while holding the caret. SetWords builds the
 * rows and two maps: row to slot, with -1 for a heading, and slot to row, with -1 for an unknown
 * slot. Every lookup by slot or row goes through these maps. A change of word goes through
 * setCurrentCell, and currentChanged then applies the caret stashed in m_pendingCaret and emits
 * currentSlotChanged. AnswerDelegate sizes and paints each cell from the grid's maps, current
 * slot, caret and squareRect, while FitColumns and naturalSize share the m_fitting guard against
 * re-entry from viewport resizes.
 */
#include "ui/answer_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

#include "core/solving.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

namespace zoreslov {

namespace {

constexpr int kNumberWidth = 30;
constexpr int kClueWidth = 240;  // designed; the column takes what the list's width leaves
constexpr int kMinClueWidth = 120;
constexpr int kMarkWidth = 22;
constexpr int kSquareWidth = 21;
constexpr int kSquareHeight = 23;
constexpr int kSquarePadding = 4;
constexpr int kMinRowHeight = kSquareHeight + 4;
constexpr int kTextMargin = 4;
constexpr int kTextPixels = 14;
constexpr int kLetterPixels = 17;
const QColor kCurrentNumberColour(255, 255, 0);
const QColor kCurrentRowColour(255, 255, 200);
const QColor kCaretColour(150, 200, 255);
const QColor kSquareBorderColour(110, 110, 110);

// Room for a word's boxes plus padding on both sides, e.g. 5 squares give 5 × 21 + 2 × 4 = 113
// pixels.
int SquaresWidth(int squares) { return squares * kSquareWidth + 2 * kSquarePadding; }

// Word cells are enabled only, so they can be neither selected nor edited; the list's own key
// handling writes nothing into them.
QTableWidgetItem* Item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

}  // namespace

AnswerGrid::AnswerGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(4);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Fixed section modes leave all sizing to FitColumns and resizeRowsToContents, and a minimum of
  // 1 lets the delegate's 1×1 hints for heading cells stand.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(1);
  setFont(TahomaFont(kTextPixels));
  setShowGrid(true);
  setWordWrap(true);
  // Typing reaches keyPressEvent instead of an item editor, and Tab is left to move focus out of
  // the list.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The clue column takes the width the others leave, so nothing is hidden sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setItemDelegate(new AnswerDelegate(this));
}

// Row count is one heading plus one row per word for each non-empty section, e.g. sections of 2, 0
// and 1 words give 3 + 0 + 2 = 5 rows; an empty section adds no heading.
void AnswerGrid::SetWords(const QList<AnswerListSection>& sections) {
  clear();
  clearSpans();
  m_rowSlot.clear();
  m_slotRow.clear();
  m_maxSquares = 0;
  int rows = 0;
  for (const AnswerListSection& section : sections) rows += section.words.isEmpty() ? 0 : 1 + section.words.size();
  setRowCount(rows);
  setColumnCount(4);
  int row = 0;
  for (const AnswerListSection& section : sections) {
    if (section.words.isEmpty()) continue;
    auto* heading = new QTableWidgetItem(section.heading);
    heading->setFlags(Qt::NoItemFlags);
    setItem(row, kNumberColumn, heading);
    // The heading's text sits in the number column and spans all four, which is the cell the
    // delegate sizes a heading row by.
    setSpan(row, 0, 1, 4);
    m_rowSlot.push_back(-1);
    ++row;
    for (const AnswerListWord& word : section.words) {
      setItem(row, kNumberColumn, Item(word.number));
      setItem(row, kClueColumn, Item(word.clue));
      // One empty-square character per square: the length of this text is what SquareCount and the
      // delegate take as the word's length.
      setItem(row, kAnswerColumn, Item(QString(word.squares, QLatin1Char(kEmptySquare))));
      setItem(row, kMarkColumn, Item(QString()));
      m_rowSlot.push_back(word.slot);
      // The slot map grows on demand, with -1 for slots not listed; a slot given twice ends up
      // pointing at its last row.
      if (word.slot >= static_cast<int>(m_slotRow.size())) m_slotRow.resize(word.slot + 1, -1);
      m_slotRow[word.slot] = row;
      m_maxSquares = std::max(m_maxSquares, word.squares);
      ++row;
    }
  }
  // Widths and row heights are fitted before the first word is selected, so that its scroll works
  // on final heights.
  FitColumns();
  const auto first = std::find_if(m_rowSlot.begin(), m_rowSlot.end(), [](int slot) { return slot >= 0; });
  if (first != m_rowSlot.end()) SelectSlot(*first);
}

int AnswerGrid::currentSlot() const { return slotAtRow(currentRow()); }

// An unknown slot does nothing. For the row already current, setCurrentCell would not reach
// currentChanged, so the caret is set here directly; otherwise it waits in m_pendingCaret for
// currentChanged.
void AnswerGrid::SelectSlot(int slot, TypingCaret caret) {
  const int row = rowOfSlot(slot);
  if (row < 0) return;
  if (row == currentRow()) {
    SetCaret(caret);
    scrollTo(model()->index(row, kClueColumn));
    return;
  }
  m_pendingCaret = caret;
  setCurrentCell(row, kAnswerColumn);
}

void AnswerGrid::ShowFromStart() {
  scrollToTop();
  if (currentRow() >= 0) scrollTo(model()->index(currentRow(), kClueColumn), QAbstractItemView::EnsureVisible);
}

// Caret positions run from 0 to the word's length, the length meaning past the last square. With
// no current word the count is 0, so the caret lands on 0.
void AnswerGrid::SetCaret(TypingCaret caret) {
  const int count = SquareCount(currentSlot());
  caret.position = std::clamp(caret.position, 0, count);
  m_caret = caret;
  viewport()->update();
}

// An unknown slot gives row -1, for which item returns null, hence the empty string.
QString AnswerGrid::squares(int slot) const {
  const QTableWidgetItem* cell = item(rowOfSlot(slot), kAnswerColumn);
  return cell ? cell->text() : QString();
}

QString AnswerGrid::mark(int slot) const {
  const QTableWidgetItem* cell = item(rowOfSlot(slot), kMarkColumn);
  return cell ? cell->text() : QString();
}

QString AnswerGrid::clue(int slot) const {
  const QTableWidgetItem* cell = item(rowOfSlot(slot), kClueColumn);
  return cell ? cell->text() : QString();
}

void AnswerGrid::SetSquares(int slot, const QString& letters) {
  if (QTableWidgetItem* cell = item(rowOfSlot(slot), kAnswerColumn); cell && cell->text() != letters) {
    cell->setText(letters);
  }
}

void AnswerGrid::SetMark(int slot, const QString& text) {
  if (QTableWidgetItem* cell = item(rowOfSlot(slot), kMarkColumn); cell && cell->text() != text) cell->setText(text);
}

int AnswerGrid::rowOfSlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(m_slotRow.size()) ? m_slotRow[slot] : -1;
}

int AnswerGrid::slotAtRow(int row) const {
  return row >= 0 && row < static_cast<int>(m_rowSlot.size()) ? m_rowSlot[row] : -1;
}

int AnswerGrid::SquareCount(int slot) const { return static_cast<int>(squares(slot).size()); }

// Squares are stacked left to right from the cell's padding and centred vertically, e.g. position
// 2 starts 4 + 2 × 21 = 46 pixels into the cell.
QRect AnswerGrid::squareRect(int slot, int position) const {
  const QRect cell = visualRect(model()->index(rowOfSlot(slot), kAnswerColumn));
  return {cell.left() + kSquarePadding + position * kSquareWidth, cell.center().y() - kSquareHeight / 2,
          kSquareWidth, kSquareHeight};
}

// Example: a point 50 pixels right of the first square's left edge is square 50 / 21 = 2. Points
// left of it give 0, and points beyond the last square give the word's length, the past-the-end
// caret.
int AnswerGrid::SquareAt(int slot, QPoint viewportPoint) const {
  const int x = viewportPoint.x() - squareRect(slot, 0).left();
  return std::clamp(x < 0 ? 0 : x / kSquareWidth, 0, SquareCount(slot));
}

// The clue column is briefly set to its designed 240 pixels so the rows wrap as they would at that
// width. m_fitting keeps the resize this may cause from refitting in the middle of the
// measurement, and FitColumns afterwards puts the widths back to what the viewport allows.
QSize AnswerGrid::naturalSize() {
  const int frame = 2 * frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int width = kNumberWidth + kClueWidth + SquaresWidth(m_maxSquares) + kMarkWidth;
  int height = 0;
  {
    // Row heights at the designed clue width.
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    setColumnWidth(kClueColumn, kClueWidth);
    resizeRowsToContents();
    for (int row = 0; row < rowCount(); ++row) height += rowHeight(row);
  }
  FitColumns();
  return {width + scrollBar + frame, height + frame};
}

// Setting widths or row heights can show or hide the scroll bar, which resizes the viewport and
// calls back here through viewportEvent; the flag stops that recursion.
void AnswerGrid::FitColumns() {
  if (m_fitting) return;
  const QScopedValueRollback<bool> fitting(m_fitting, true);
  const int squares = SquaresWidth(m_maxSquares);
  // Example: a 500-pixel viewport with 5-square words at most gives 500 − 30 − 113 − 22 = 335
  // pixels for the clue column, and never less than 120.
  const int clue = std::max(kMinClueWidth, viewport()->width() - kNumberWidth - squares - kMarkWidth);
  const int widths[4] = {kNumberWidth, clue, squares, kMarkWidth};
  for (int c = 0; c < 4; ++c) {
    if (columnWidth(c) != widths[c]) setColumnWidth(c, widths[c]);
  }
  resizeRowsToContents();
}

bool AnswerGrid::viewportEvent(QEvent* event) {
  // The vertical scroll bar comes and goes with the rows' height; the clue
  // column gives it the room and its rows wrap anew.
  if (event->type() == QEvent::Resize) FitColumns();
  return QTableWidget::viewportEvent(event);
}

// The pending caret is consumed on every change, even one to a heading or to the same row, so it
// cannot apply to a later change. Only a move to another word's row sets the caret and emits.
void AnswerGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  const int slot = slotAtRow(current.row());
  const TypingCaret caret = m_pendingCaret.value_or(TypingCaret{});
  m_pendingCaret.reset();
  if (slot < 0 || current.row() == previous.row()) return;
  SetCaret(caret);
  emit currentSlotChanged(slot);
}

// Heading rows are stepped over; running past either end ends on a row whose slot is -1, and the
// current word stays.
void AnswerGrid::MoveToWord(int step) {
  int row = currentRow();
  do {
    row += step;
  } while (row >= 0 && row < rowCount() && slotAtRow(row) < 0);
  if (slotAtRow(row) >= 0) setCurrentCell(row, kAnswerColumn);
}

void AnswerGrid::keyPressEvent(QKeyEvent* event) {
  const int slot = currentSlot();
  const int count = SquareCount(slot);
  const int at = m_caret.position;
  // A caret moved by the keys is where the next letter goes, over a letter or not.
  const auto moveCaret = [this](int position) { SetCaret({position, TypingRun::WholeWord}); };
  switch (event->key()) {
    case Qt::Key_Up:
      MoveToWord(-1);
      return;
    case Qt::Key_Down:
      MoveToWord(1);
      return;
    case Qt::Key_Left:
      moveCaret(at - 1);
      return;
    case Qt::Key_Right:
      moveCaret(at + 1);
      return;
    case Qt::Key_Home:
      moveCaret(0);
      return;
    case Qt::Key_End:
      moveCaret(count);
      return;
    case Qt::Key_Backspace: {
      // Empties the caret's square when it holds a letter, else the one before.
      const int emptied = at >= count || squares(slot).at(at) == QLatin1Char(kEmptySquare) ? at - 1 : at;
      if (slot >= 0 && emptied >= 0) {
        emit squareEmptied(slot, emptied);
        moveCaret(emptied);
      }
      return;
    }
    // Delete empties the caret's own square and leaves the caret there; past the last square it
    // does nothing.
    case Qt::Key_Delete:
      if (slot >= 0 && at < count) {
        emit squareEmptied(slot, at);
        moveCaret(at);
      }
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || text.isEmpty() ||
      !text.at(0).isPrint()) {
    event->ignore();  // commands: the window's
    return;
  }
  // Anything but a letter, and a letter past the last square, does nothing.
  const char letter = TypedLetter(ToCp1251(text.left(1)).front());
  if (slot >= 0 && letter != 0 && at < count) emit letterTyped(slot, letter);
  // Accepted even when nothing was emitted, so printable keys never reach the window.
  event->accept();
}

void AnswerGrid::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are dropped, so each physical release is reported once.
  if (!event->isAutoRepeat()) emit keyReleased(event->key());
  QTableWidget::keyReleaseEvent(event);
}

// A click on a word's row chooses the word; on one of its squares, also the
// square the next letter goes into.
void AnswerGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // Any button takes the focus, but only the left one chooses a word.
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  const int slot = slotAtRow(index.row());
  if (slot < 0) return;
  // A click on a square points at it: letters go there square by square.
  SelectSlot(slot, index.column() == kAnswerColumn
                       ? TypingCaret{SquareAt(slot, event->position().toPoint()), TypingRun::WholeWord}
                       : TypingCaret{});
}

// The base handlers are not reached, so dragging or releasing never moves the current cell or
// starts a selection.
void AnswerGrid::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void AnswerGrid::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// A double click acts as one more press; the base double-click handling is not reached.
void AnswerGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

AnswerDelegate::AnswerDelegate(AnswerGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// In a heading row only the number column, where the spanning item sits, asks for room in bold;
// the other cells ask for 1×1 so they add no width or height. The clue's height is its wrapped
// text at the current clue width less margins, plus 6, and at least kMinRowHeight; 10000 is only a
// bound tall enough for any clue.
QSize AnswerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString text = index.data().toString();
  if (m_grid->slotAtRow(index.row()) < 0) {
    if (index.column() != kNumberColumn) return {1, 1};
    QFont bold = option.font;
    bold.setBold(true);
    return {QFontMetrics(bold).horizontalAdvance(text) + 2 * kTextMargin, QFontMetrics(bold).height() + 8};
  }
  switch (index.column()) {
    case kClueColumn: {
      const int width = std::max(1, m_grid->columnWidth(kClueColumn) - 2 * kTextMargin);
      const QRect wrapped = QFontMetrics(option.font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
      return {width, std::max(kMinRowHeight, wrapped.height() + 6)};
    }
    case kAnswerColumn:
      return {SquaresWidth(static_cast<int>(text.size())), kMinRowHeight};
    default:
      return {m_grid->columnWidth(index.column()), kMinRowHeight};
  }
}

void AnswerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const QString text = index.data().toString();
  const QRect rect = option.rect;
  // Clipping and save/restore keep each cell's drawing and pen or font changes from reaching its
  // neighbours.
  painter->save();
  painter->setClipRect(rect);
  const int slot = m_grid->slotAtRow(index.row());
  if (slot < 0) {
    QFont bold = option.font;
    bold.setBold(true);
    painter->fillRect(rect, palette.color(QPalette::Active, QPalette::Button));
    painter->setPen(palette.color(QPalette::Active, QPalette::ButtonText));
    painter->setFont(bold);
    painter->drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
    return;
  }
  const bool current = slot == m_grid->currentSlot();
  const QColor rowColour = current ? kCurrentRowColour : palette.color(QPalette::Active, QPalette::Base);
  const QColor textColour = palette.color(QPalette::Active, QPalette::Text);
  QFont letters = TahomaFont(kLetterPixels, true);
  switch (index.column()) {
    case kNumberColumn: {
      // As a fixed cell; the current word's number black on yellow, 2 pixels in from the corner.
      painter->fillRect(rect, current ? kCurrentNumberColour : palette.color(QPalette::Active, QPalette::Button));
      painter->setPen(current ? QColor(Qt::black) : palette.color(QPalette::Active, QPalette::ButtonText));
      painter->setFont(option.font);
      painter->drawText(rect.topLeft() + QPoint(2, 2 + QFontMetrics(option.font).ascent()), text);
      break;
    }
    case kClueColumn:
      painter->fillRect(rect, rowColour);
      painter->setPen(textColour);
      painter->setFont(option.font);
      painter->drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::TextWordWrap | Qt::AlignVCenter, text);
      break;
    case kAnswerColumn: {
      painter->fillRect(rect, rowColour);
      painter->setFont(letters);
      // -1 matches no square, so only the current word shows its caret.
      const int caret = current ? m_grid->caret() : -1;
      for (int i = 0; i < text.size(); ++i) {
        const QRect square = m_grid->squareRect(slot, i).adjusted(1, 0, -1, 0);
        painter->fillRect(square, i == caret ? kCaretColour : QColor(Qt::white));
        painter->setPen(kSquareBorderColour);
        painter->drawRect(square.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        painter->drawText(square, Qt::AlignCenter, text.mid(i, 1));
      }
      // A caret past the last square is a 2-pixel bar at the left of where the next square would
      // be; an empty word shows no bar.
      if (caret == text.size() && caret > 0) {
        const QRect after = m_grid->squareRect(slot, caret);
        painter->fillRect(QRect(after.left(), after.top(), 2, after.height()), Qt::black);
      }
      break;
    }
    // The mark column is drawn centred, in the letters' font.
    default:
      painter->fillRect(rect, rowColour);
      painter->setPen(textColour);
      painter->setFont(letters);
      painter->drawText(rect, Qt::AlignCenter, text);
      break;
  }
  painter->restore();
}

}  // namespace zoreslov
