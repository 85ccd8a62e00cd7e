#include "cli/gui_application.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace zoreslov::cli {

// Without a runtime folder of the session Qt would warn on stderr, so it
// gets a private one for the life of the process.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    static QTemporaryDir runtime;
    if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
  static int argc = 1;
  static char name[] = "zoreslov-cli";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until the process ends
}

}  // namespace zoreslov::cli
