/*
 * Thin wrappers over modal QMessageBox dialogs, each titled with the program's name and blocking
 * until answered.
 */
#include "ui/messages.h"

#include <QMessageBox>
#include <QPushButton>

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
  // Yes is the default button, so Enter answers yes.
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

bool AskChoice(QWidget* parent, const QString& text, const QString& first, const QString& second) {
  QMessageBox box(QMessageBox::Question, kProgramTitle, text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(first, QMessageBox::AcceptRole);
  box.addButton(second, QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.exec();
  // True only if the first button was the one clicked; the second button, or closing the box any
  // other way, gives false.
  return box.clickedButton() == yes;
}

}  // namespace zoreslov
