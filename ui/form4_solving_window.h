// Form4, the solving window: the crossword picture, to its right the answer
// grid (one row per word), and the selected word's clue underneath. Typing an
// answer writes its letters into the picture at once; a check every second
// marks the current row "+" or "?"; F1 help, F2 print, F5 save, F9 hint.
// Closing the window keeps the crossword as the last crossword.
#pragma once

#include <QDialog>
#include <QTimer>

#include "persistence/crossword_format.h"

class QLabel;
class QPlainTextEdit;
class QFrame;

namespace zoreslov {

class AnswerGrid;
class Form5;
class Form6;
class Session;

// Whether an opening starts the crossword unsolved (a new crossword) or with
// the letters its file holds (a reopened one).
enum class EnteredLettersOnOpening { Clear, Keep };

class Form4 : public QDialog {
  Q_OBJECT

 public:
  Form4(Session& session, Form5& banner, Form6& help, QWidget* parent = nullptr);

  // The opening of a crossword, up to the modal show: empty answers and
  // marks, the caption, the entered letters cleared or kept, the window laid
  // out around the picture of word 1 to fit the screen, and the answer check
  // running. Kept letters show as the answers of the rows they fill.
  void PrepareOpening(const QString& caption, EnteredLettersOnOpening letters = EnteredLettersOnOpening::Clear);
  // PrepareOpening, then the modal show; returns once the person closed it.
  int OpenModal(const QString& caption, EnteredLettersOnOpening letters = EnteredLettersOnOpening::Clear);

  // Redraw the picture, the grid's shape, the clue lines and the selected
  // word's text for `slot`: with the entered letters, or without them.
  void DrawCrossword(int slot);
  void DrawNewCrossword(int slot);

  // The picture's own size, stored with the crossword (the screen may show it smaller).
  PictureSize pictureSize() const;
  // Drawn size / own size of the picture: below 1 when the screen is too small.
  double pictureScale() const { return m_pictureScale; }

  AnswerGrid& grid() { return *m_stringGrid1; }

 signals:
  // The window closed and tried to keep the crossword as the last one;
  // `saveProblem` is empty when that worked.
  void solvingWindowClosed(const QString& saveProblem);

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Draw(int slot, bool enteredLetters);
  void LayOut();
  void SelectCell(int row);
  void Timer1Timer();
  void Timer2Timer();
  void StringGrid1KeyUp(int key);
  void EnterTypedAnswer(int row, const QString& typed, int caret);
  void ShowFilledAnswers();
  QSize FrameSize() const;
  void ShowHelp();
  void PrintCrossword();
  void SaveToFile();
  void RevealCurrentWord();
  const QWidget& BannerAnchor() const;

  Session& m_session;
  Form5& m_banner;
  Form6& m_help;
  QLabel* m_image1;
  AnswerGrid* m_stringGrid1;
  QFrame* m_panel1;
  QPlainTextEdit* m_memo1;
  QTimer m_timer1;
  QTimer m_timer2;
  bool m_drawing = false;
  double m_pictureScale = 1.0;
};

}  // namespace zoreslov
