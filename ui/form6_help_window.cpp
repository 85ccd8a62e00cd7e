/*
 * Builds the help window as one text box covering the whole window, filled once at construction
 * with the help text read from the program's resources, in which the contact placeholders are
 * replaced by the contact constants.
 */
#include "ui/form6_help_window.h"

#include <QFile>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/contact.h"
#include "ui/ui_fonts.h"
#include "ui/ui_resources.h"

namespace zoreslov {

namespace {
constexpr int kClientWidth = 683;
constexpr int kClientHeight = 391;
}  // namespace

Form6::Form6(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_richEdit1(new QTextEdit(this)) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("ПОМОЩЬ"));
  resize(kClientWidth, kClientHeight);

  m_richEdit1->setObjectName(QStringLiteral("RichEdit1"));
  m_richEdit1->setFont(TahomaFont(16));
  m_richEdit1->setAcceptRichText(true);
  m_richEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_richEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_richEdit1->setPlainText(HelpText());

  auto* layout = new QVBoxLayout(this);
  // No margins, so the text box covers the whole client area.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_richEdit1);
}

QString Form6::HelpText() {
  // Called before the resource file is opened, so that the ':/' path can be found.
  InitUiResources();
  QFile file(QStringLiteral(":/zoreslov/help.txt"));
  // A missing or unreadable resource gives an empty string, not an error, and the window then
  // shows no text.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("%CONTACT_NAME%"), QString::fromUtf8(kContactNameUtf8));
  text.replace(QStringLiteral("%CONTACT_ADDRESS%"), QString::fromUtf8(kContactAddress));
  return text;
}

}  // namespace zoreslov
