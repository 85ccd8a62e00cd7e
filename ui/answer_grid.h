// The solving window's word list beside the picture: under «По горизонтали:»
// and «По вертикали:» one row per word with its number, its clue and length,
// its squares and its mark. The squares show what the crossword's cells hold;
// the person types into the current word's squares at the caret. The list
// reports what the person does (a letter typed or a square emptied at the
// caret, another word chosen, key releases) and leaves the rules to the window.
// It keeps where the caret is and how the letters typed from there are read.
#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "core/solving.h"

namespace zoreslov {

inline constexpr int kNumberColumn = 0;
inline constexpr int kClueColumn = 1;
inline constexpr int kAnswerColumn = 2;
inline constexpr int kMarkColumn = 3;

struct AnswerListWord {
  int slot = 0;
  QString number;
  QString clue;  // the clue with the word's length
  int squares = 0;
};

struct AnswerListSection {
  QString heading;
  QList<AnswerListWord> words;
};

class AnswerGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit AnswerGrid(QWidget* parent = nullptr);

  // Rebuilds the rows, each section's heading then its words, all squares
  // empty; the first word becomes the current one.
  void SetWords(const QList<AnswerListSection>& sections);

  // The current word's slot; -1 when the list has no word.
  int currentSlot() const;
  // Makes the slot's row current, scrolled into view, with the caret as
  // given: by default on the word's first square, the reading of what is
  // typed left open.
  void SelectSlot(int slot, TypingCaret caret = {});
  // The square a typed letter goes into; the word's length when it is past the last one.
  int caret() const { return m_caret.position; }
  TypingCaret typingCaret() const { return m_caret; }
  void SetCaret(TypingCaret caret);

  // Scrolls the lists to their start, then as far as the current word needs.
  void ShowFromStart();

  // The letters of the slot's squares, a blank for an empty square.
  QString squares(int slot) const;
  QString mark(int slot) const;
  QString clue(int slot) const;
  void SetSquares(int slot, const QString& letters);
  void SetMark(int slot, const QString& text);

  int rowOfSlot(int slot) const;
  int slotAtRow(int row) const;
  // A square of the slot's row in viewport coordinates.
  QRect squareRect(int slot, int position) const;

  // The size that shows every row without scrolling, with the clue column at
  // its designed width and room for a vertical scroll bar.
  QSize naturalSize();

 signals:
  void keyReleased(int key);
  // A letter typed (a Windows-1251 capital) at the caret; the window puts it
  // where it belongs and moves the caret.
  void letterTyped(int slot, char letter);
  void squareEmptied(int slot, int position);
  void currentSlotChanged(int slot);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void MoveToWord(int step);
  void FitColumns();
  int SquareCount(int slot) const;
  int SquareAt(int slot, QPoint viewportPoint) const;

  std::vector<int> m_rowSlot;  // -1 for a heading row
  std::vector<int> m_slotRow;
  int m_maxSquares = 0;
  TypingCaret m_caret;
  std::optional<TypingCaret> m_pendingCaret;
  bool m_fitting = false;
};

// Draws the list's rows: headings, the current word's number black on yellow
// and its row tinted, the squares as boxes with the caret's box marked.
class AnswerDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit AnswerDelegate(AnswerGrid* grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  AnswerGrid* m_grid;
};

}  // namespace zoreslov
