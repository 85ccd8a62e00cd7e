// The windows program: one session of data, the main window first, the
// other windows made hidden behind it, and the event loop until it closes.
#include <QApplication>
#include <QIcon>
#include <csignal>
#include <exception>

#include "ui/form1_main_window.h"
#include "ui/messages.h"
#include "ui/qt_translations.h"
#include "ui/session.h"
#include "ui/ui_fonts.h"
#include "ui/ui_resources.h"
#include "zoreslov_version.h"

int main(int argc, char** argv) {
  // Under a file size limit a save then fails and is reported, with the old
  // file kept, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zoreslov"));
  QApplication::setApplicationVersion(QString::fromLatin1(zoreslov::kVersion));
  QApplication::setDesktopFileName(QStringLiteral("zoreslov"));
  // The program speaks Russian; so do Qt's own dialogs, whatever the locale.
  zoreslov::InstallQtTranslations();
  zoreslov::InitUiResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zoreslov/pictures/zoreslov.png")));
  zoreslov::RegisterApplicationFonts();
  QApplication::setFont(zoreslov::TahomaFont(11));

  try {
    zoreslov::Session session;
    zoreslov::Form1 form1(session);
    form1.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    zoreslov::ShowWarning(nullptr, QStringLiteral("Программа остановлена из-за ошибки: %1").arg(QString::fromLocal8Bit(e.what())));
    return 1;
  }
}
