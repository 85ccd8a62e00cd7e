/*
 * Registers wine's Tahoma files with Qt once per process and builds Tahoma fonts sized in pixels.
 */
#include "ui/ui_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace zoreslov {

namespace {

const char* const kTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

}  // namespace

bool RegisterApplicationFonts() {
  // Runs once; later calls return the first result without adding the files again.
  static const bool registered = [] {
    for (const char* file : kTahomaFiles) {
      if (QFile::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    // True whenever Tahoma is known, through these files or fonts already installed.
    return QFontDatabase::families().contains(QStringLiteral("Tahoma"));
  }();
  return registered;
}

QFont TahomaFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace zoreslov
