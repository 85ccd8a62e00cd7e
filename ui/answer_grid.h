// The solving window's answer grid: one row per word with the word number,
// the typed answer (edited in place) and the check mark. Only the answer
// column can become the current cell. The grid reports what the person
// does (key releases from the grid and from its cell editor, every edit of
// an answer, a click on a cell it refuses) and leaves the rules to the window.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <array>
#include <string>
#include <vector>


namespace zoreslov {

inline constexpr int kNumberColumn = 0;
inline constexpr int kAnswerColumn = 1;
inline constexpr int kMarkColumn = 2;

class AnswerGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit AnswerGrid(QWidget* parent = nullptr);

  // Row count, designed column widths and the numbers of the number column.
  // The answer column gives up room for the vertical scroll bar (FitColumnWidths).
  void SetShape(int rowCount, const std::array<int, 3>& columnWidths, const QStringList& numbers);

  QString answer(int row) const;
  QString mark(int row) const;
  // Every row's answer or mark, as Windows-1251 bytes for the core.
  std::vector<std::string> answersCp1251() const;
  std::vector<std::string> marksCp1251() const;
  // Sets the answer cell; an open editor of that cell shows the new text with
  // the caret at `caret` (after the last character when -1) and nothing selected.
  void SetAnswer(int row, const QString& text, int caret = -1);
  void SetMark(int row, const QString& text);
  void ClearAnswersAndMarks();

  // The cell editor while one is open, else null.
  QLineEdit* editor() const { return m_editor; }

  // Where the person is editing: the row (-1 when no editor is open) and the caret.
  struct EditingSpot {
    int row = -1;
    int caret = 0;
  };
  EditingSpot editingSpot() const;
  // Opens the editor again where it was, caret in place and nothing
  // selected, after a command or dialog took the focus and closed it.
  void ResumeEditing(const EditingSpot& spot);

 signals:
  void keyReleased(int key);
  // `caret`: the editor's caret position after the edit.
  void answerEdited(int row, const QString& text, int caret);
  // A click on the number or mark column: the cell does not become current.
  void cellRefused(int row, int column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 protected slots:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class AnswerDelegate;
  void EditorCreated(QLineEdit* editor, int row);
  void FitColumns();

  QPointer<QLineEdit> m_editor;
  std::array<int, 3> m_designedWidths{30, 180, 20};
};

// Draws the number column as fixed cells, the current row's number black on
// yellow, and makes the answer cell's editor.
class AnswerDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit AnswerDelegate(AnswerGrid* grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  AnswerGrid* m_grid;
};

}  // namespace zoreslov
