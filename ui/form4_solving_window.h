// Form4, the solving window: the crossword picture, to its right both clue
// lists with each word's squares and mark, and the selected word's clue
// underneath. The squares are the crossword's cells: a letter typed into a
// word is there for the word crossing it, in the picture and in both rows,
// and every row whose squares changed gets its mark at once ("+" right, "?"
// wrong, none while a square is empty). F1 help, F2 print, F5 save, F9 hint.
// Besides: a click on the picture or on a clue selects its word, F3 checks
// every row, F4 reveals one letter, F6 saves a web page to solve in a
// browser, Ctrl+P opens the print dialog with a preview, and the window says
// once when every answer is right.
// Closing the window keeps the crossword as the last crossword.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

#include "core/print_content.h"
#include "persistence/crossword_format.h"
#include "render/page_printing.h"

class QLabel;
class QPrinter;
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

  // The opening of a crossword, up to the modal show: the clue lists, the
  // caption, the entered letters cleared or kept (every row then shows its
  // squares and mark), and the window laid out around the picture of word 1
  // to fit the screen.
  // `file`: the crossword file it was read from, named in the caption.
  void PrepareOpening(const QString& caption, EnteredLettersOnOpening letters = EnteredLettersOnOpening::Clear,
                      const QString& file = {});
  // PrepareOpening, then the modal show; returns once the person closed it.
  int OpenModal(const QString& caption, EnteredLettersOnOpening letters = EnteredLettersOnOpening::Clear,
                const QString& file = {});

  // Redraw the picture, the clue lines and the selected
  // word's text for `slot`: with the entered letters, or without them.
  void DrawCrossword(int slot);
  void DrawNewCrossword(int slot);

  // The picture's own size, stored with the crossword (the screen may show it smaller).
  PictureSize pictureSize() const;
  // Drawn size / own size of the picture: below 1 when the screen is too small.
  double pictureScale() const { return m_pictureScale; }

  AnswerGrid& grid() { return *m_stringGrid1; }

  // Draws the printed page of the given content onto `printer`; the print
  // dialog's preview and its printing both go through here.
  PrintResult PrintContentTo(QPrinter& printer, PrintContent content);

 signals:
  // The window closed and tried to keep the crossword as the last one;
  // `saveProblem` is empty when that worked.
  void solvingWindowClosed(const QString& saveProblem);

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Draw(int slot, bool enteredLetters);
  void FillClueLists();
  void LayOut();
  void SelectCell(int slot);
  void Timer1Timer();
  void StringGrid1KeyUp(int key);
  void EditSquare(int slot, int position, char letter);
  void TypeSquareLetter(int slot, char letter);
  void ShowChangedSquares(const std::vector<int>& changed);
  void ShowFileInCaption(const QString& file);
  // Shows the squares and marks of these rows as the crossword now holds them.
  void ShowRows(const std::vector<int>& words);
  void ShowAllRows();
  QSize FrameSize() const;
  void ShowHelp();
  void PrintCrossword();
  void SaveToFile();
  void SaveAsWebPage();
  void RevealCurrentWord();
  void PictureClicked(QPointF position);
  void CheckAllRows();
  void RevealCurrentLetter();
  void AnnounceIfSolved();
  void OpenPrintDialog();
  const QWidget& BannerAnchor() const;

  Session& m_session;
  Form5& m_banner;
  Form6& m_help;
  QLabel* m_image1;
  AnswerGrid* m_stringGrid1;
  QFrame* m_panel1;
  QPlainTextEdit* m_memo1;
  QTimer m_timer1;
  bool m_drawing = false;
  // The opener's caption; a saved crossword's file name goes before it.
  QString m_caption;
  double m_pictureScale = 1.0;
  // The cell clicked last, so that a second click on it turns to the crossing word.
  int m_clickedCell = -1;
  // Counted from the opening, for the message at the finish.
  QElapsedTimer m_openFor;
  int m_wordsRevealed = 0;
  int m_lettersRevealed = 0;
  // The finish was told (or the crossword opened already solved); cleared
  // once an answer is no longer right.
  bool m_solvedTold = false;
};

}  // namespace zoreslov
