// The program's message boxes, all under its name.
#pragma once

#include <QString>

class QWidget;

namespace zoreslov {

inline const QString kProgramTitle = QStringLiteral("ЗОРЕСЛОВ");

void ShowInformation(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
// A yes/no question; true for yes.
bool AskYesNo(QWidget* parent, const QString& text);
// A question with two answers of its own; true for the first.
bool AskChoice(QWidget* parent, const QString& text, const QString& first, const QString& second);

}  // namespace zoreslov
