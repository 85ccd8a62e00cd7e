// Form6, the help window: the help text in an editable rich-text box. The
// window is made once and only hidden on closing, so the person's changes to
// the text stay until the program ends.
#pragma once

#include <QDialog>

class QTextEdit;

namespace zoreslov {

class Form6 : public QDialog {
  Q_OBJECT

 public:
  explicit Form6(QWidget* parent = nullptr);

  // The help text with the contact lines filled in.
  static QString HelpText();

 private:
  QTextEdit* m_richEdit1;
};

}  // namespace zoreslov
