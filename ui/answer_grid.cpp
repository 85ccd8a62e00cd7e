#include "ui/answer_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/solving_layout.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

namespace zoreslov {

namespace {
constexpr int kRowHeight = 24;
constexpr int kFontPixels = 19;
const QColor kCurrentNumberColour(255, 255, 0);
}  // namespace

AnswerGrid::AnswerGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(3);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(1);
  setFont(TahomaFont(kFontPixels));
  setShowGrid(true);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::DoubleClicked);
  setTabKeyNavigation(false);
  // The columns are fitted to the width, so the mark column is never hidden.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setItemDelegate(new AnswerDelegate(this));
  viewport()->installEventFilter(this);
}

void AnswerGrid::SetShape(int rowCount, const std::array<int, 3>& columnWidths, const QStringList& numbers) {
  if (this->rowCount() != rowCount) setRowCount(rowCount);
  m_designedWidths = columnWidths;
  FitColumns();
  for (int r = 0; r < rowCount; ++r) {
    if (!item(r, kNumberColumn)) {
      setItem(r, kNumberColumn, new QTableWidgetItem);
      item(r, kNumberColumn)->setFlags(Qt::NoItemFlags);
      auto* answer = new QTableWidgetItem;
      answer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      setItem(r, kAnswerColumn, answer);
      setItem(r, kMarkColumn, new QTableWidgetItem);
      item(r, kMarkColumn)->setFlags(Qt::NoItemFlags);
    }
    item(r, kNumberColumn)->setText(r < numbers.size() ? numbers[r] : QString());
  }
}

QString AnswerGrid::answer(int row) const {
  const QTableWidgetItem* cell = item(row, kAnswerColumn);
  return cell ? cell->text() : QString();
}

QString AnswerGrid::mark(int row) const {
  const QTableWidgetItem* cell = item(row, kMarkColumn);
  return cell ? cell->text() : QString();
}

std::vector<std::string> AnswerGrid::answersCp1251() const {
  std::vector<std::string> answers;
  for (int r = 0; r < rowCount(); ++r) answers.push_back(ToCp1251(answer(r)));
  return answers;
}

std::vector<std::string> AnswerGrid::marksCp1251() const {
  std::vector<std::string> marks;
  for (int r = 0; r < rowCount(); ++r) marks.push_back(ToCp1251(mark(r)));
  return marks;
}

void AnswerGrid::SetAnswer(int row, const QString& text, int caret) {
  QTableWidgetItem* cell = item(row, kAnswerColumn);
  if (!cell) return;
  cell->setText(text);
  if (m_editor && m_editor->property("row").toInt() == row) {
    if (m_editor->text() != text) m_editor->setText(text);
    m_editor->deselect();
    const int end = static_cast<int>(text.size());
    m_editor->setCursorPosition(caret < 0 ? end : std::min(caret, end));
  }
}

AnswerGrid::EditingSpot AnswerGrid::editingSpot() const {
  if (!m_editor) return {};
  return {m_editor->property("row").toInt(), m_editor->cursorPosition()};
}

void AnswerGrid::ResumeEditing(const EditingSpot& spot) {
  if (spot.row < 0 || spot.row >= rowCount()) return;
  setFocus();
  if (currentRow() != spot.row) return;  // the person moved on meanwhile
  if (!m_editor) edit(model()->index(spot.row, kAnswerColumn));
  if (!m_editor) return;
  m_editor->setFocus();
  m_editor->deselect();
  m_editor->setCursorPosition(std::min(spot.caret, static_cast<int>(m_editor->text().size())));
}

void AnswerGrid::FitColumns() {
  const int frame = 2 * frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const std::array<int, 3> widths =
      FitColumnWidths(m_designedWidths, size() - QSize(frame, frame), rowCount(), kRowHeight, scrollBar);
  for (int c = 0; c < 3; ++c) {
    if (columnWidth(c) != widths[c]) setColumnWidth(c, widths[c]);
  }
}

void AnswerGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  FitColumns();
}

void AnswerGrid::SetMark(int row, const QString& text) {
  if (QTableWidgetItem* cell = item(row, kMarkColumn)) cell->setText(text);
}

void AnswerGrid::ClearAnswersAndMarks() {
  for (int r = 0; r < rowCount(); ++r) {
    SetAnswer(r, QString());
    SetMark(r, QString());
  }
}

void AnswerGrid::keyPressEvent(QKeyEvent* event) {
  // Enter opens the editor on the answer; in the editor it closes it again.
  if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) && state() != EditingState &&
      currentIndex().isValid()) {
    edit(currentIndex());
    return;
  }
  // Backspace on a cell not being edited opens the editor with the answer
  // selected, so it empties the answer like a typed letter replaces it.
  if (event->key() == Qt::Key_Backspace && state() != EditingState && currentIndex().isValid() &&
      edit(currentIndex(), AnyKeyPressed, event)) {
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void AnswerGrid::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) emit keyReleased(event->key());
  QTableWidget::keyReleaseEvent(event);
}

bool AnswerGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::MouseButtonPress) {
    const QModelIndex index = indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (index.isValid() && index.column() != kAnswerColumn) emit cellRefused(index.row(), index.column());
  } else if (watched == m_editor && event->type() == QEvent::KeyRelease) {
    // The editor's key releases act as the grid's own, and only once.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) emit keyReleased(key->key());
    return true;
  }
  return QTableWidget::eventFilter(watched, event);
}

void AnswerGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == m_editor) m_editor = nullptr;
  QTableWidget::closeEditor(editor, hint);
}

void AnswerGrid::EditorCreated(QLineEdit* editor, int row) {
  m_editor = editor;
  editor->setProperty("row", row);
  editor->setFrame(false);
  editor->installEventFilter(this);
  connect(editor, &QLineEdit::textEdited, this,
          [this, row, editor](const QString& text) { emit answerEdited(row, text, editor->cursorPosition()); });
}

AnswerDelegate::AnswerDelegate(AnswerGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* AnswerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFont(option.font);
  m_grid->EditorCreated(editor, index.row());
  return editor;
}

void AnswerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.column() == kNumberColumn) {
    const bool current = index.row() == m_grid->currentRow();
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, current ? kCurrentNumberColour : palette.color(QPalette::Active, QPalette::Button));
    painter->setPen(current ? QColor(Qt::black) : palette.color(QPalette::Active, QPalette::ButtonText));
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    const QFontMetrics metrics(option.font);
    painter->drawText(option.rect.topLeft() + QPoint(2, 2 + metrics.ascent()), index.data().toString());
    painter->restore();
    return;
  }
  QStyleOptionViewItem enabled(option);
  enabled.state |= QStyle::State_Enabled;
  QStyledItemDelegate::paint(painter, enabled, index);
}

}  // namespace zoreslov
