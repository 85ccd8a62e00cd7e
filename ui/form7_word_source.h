// Form7, the word source dialog: the built-in dictionary or a word list file
// chosen with «Выбрать файл…», with the lines' format until a file is read,
// then the number of words taken, the refused lines and how the list is
// composed (themed, or filled when the list is large enough for the fill to
// finish). Accepting it makes the choice the session's source; the file
// itself is only read.
#pragma once

#include <QDialog>

#include "core/word_list.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zoreslov {

class Session;

class Form7 : public QDialog {
  Q_OBJECT

 public:
  explicit Form7(Session& session, QWidget* parent = nullptr);

  // Shows the session's source, lets the person choose, and applies the
  // choice when accepted; true when accepted.
  bool Choose();

  // Reads the list at path into the dialog, as «Выбрать файл…» does.
  void ReadList(const QString& path);

 private:
  void Button1Click();  // «Выбрать файл…»
  void UpdateControls();
  void Accept();

  Session& m_session;
  QString m_path;
  WordList m_list;
  QRadioButton* m_builtIn = nullptr;
  QRadioButton* m_ownList = nullptr;
  QLineEdit* m_file = nullptr;
  QPushButton* m_choose = nullptr;
  QLabel* m_taken = nullptr;
  QPlainTextEdit* m_report = nullptr;
  QRadioButton* m_themed = nullptr;
  QRadioButton* m_fill = nullptr;
  QLabel* m_fillRefused = nullptr;
  QPushButton* m_ok = nullptr;
};

}  // namespace zoreslov
