#include "ui/messages.h"

#include <QMessageBox>

namespace zoreslov {

void ShowInformation(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, kProgramTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

void ShowWarning(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, kProgramTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, kProgramTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace zoreslov
