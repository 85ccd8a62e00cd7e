// Form1, the main window: the title picture with the contact line, the word
// count on a track bar, the variant counter and depth gauge of a running
// generation, and the commands to create a crossword, interrupt a run and
// reopen the last or a saved crossword. A run and a reopened crossword open
// the solving window modally with this window hidden.
#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>

#include "core/generation.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zoreslov {

class Form4;
class Form5;
class Form6;
class Form7;
class Session;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(Session& session, QWidget* parent = nullptr);
  ~Form1() override;

  Form4& solvingWindow() { return *m_form4; }
  Form5& banner() { return *m_form5; }
  Form6& helpWindow() { return *m_form6; }
  Form7& wordSourceDialog() { return *m_form7; }
  bool runActive() const { return m_runActive; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void FormShow();
  void Timer1Timer();
  void Timer2Timer();
  void TrackBar1Change(int position);
  void Edit1Change(const QString& text);
  void SetContactColour(const QColor& colour);
  void Label3Click();
  void Button3Click();
  void Button4Click();
  void Button1Click();
  void Button2Click();
  void Button5Click();
  void ComboBox1Change(int index);
  void ShowWordSource();
  void FinishRun(const GenerationResult& result);
  void WaitWithEvents(std::chrono::milliseconds duration);
  // `nameInCaption`: the solving window's caption names the file.
  void OpenCrossword(const QString& path, const QString& captionStart, bool nameInCaption = false);
  void EnableLevelChoice();
  void ShowHelp();
  void SolvingWindowClosed(const QString& saveProblem);

  Session& m_session;
  bool m_firstShowPending = false;
  bool m_runActive = false;
  bool m_closePending = false;

  QFrame* m_panel2 = nullptr;
  QLabel* m_image1 = nullptr;
  QLabel* m_label3 = nullptr;
  QLabel* m_label2 = nullptr;
  QLineEdit* m_edit3 = nullptr;
  QSlider* m_trackBar1 = nullptr;
  QLabel* m_label1 = nullptr;
  QLineEdit* m_edit2 = nullptr;
  QLineEdit* m_edit1 = nullptr;
  QFrame* m_panel1 = nullptr;
  QPushButton* m_button3 = nullptr;
  QPushButton* m_button4 = nullptr;
  QPushButton* m_button1 = nullptr;
  QPushButton* m_button2 = nullptr;
  // The word source, on the free area under the depth gauge.
  QPushButton* m_button5 = nullptr;
  QLabel* m_label4 = nullptr;
  // The difficulty level, under the word count's track bar.
  QLabel* m_label5 = nullptr;
  QComboBox* m_comboBox1 = nullptr;
  QTimer m_timer1;
  QTimer m_timer2;

  Form4* m_form4 = nullptr;
  Form5* m_form5 = nullptr;
  Form6* m_form6 = nullptr;
  Form7* m_form7 = nullptr;
  // Said when a finished crossword is shown: words of a themed list left out.
  QString m_runReport;
  // An interrupted themed search left its best crossword so far in the state.
  bool m_bestSoFarKept = false;
};

}  // namespace zoreslov
