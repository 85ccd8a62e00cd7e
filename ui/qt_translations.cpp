#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace zoreslov {

namespace {

// Texts Qt's file dialogs ask for under a context that qtbase_ru (6.4) has
// no entry for: its file type names are filed under QFileDialog, but the
// icon provider asks under its own class name.
class FileDialogFallbackTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    struct Text {
      const char* context;
      const char* source;
      const char* russian;
    };
    static const Text kTexts[] = {
        {"QAbstractFileIconProvider", "Folder", "Папка"},
        {"QAbstractFileIconProvider", "File Folder", "Папка"},
        {"QAbstractFileIconProvider", "Drive", "Диск"},
        {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
        {"QAbstractFileIconProvider", "Alias", "Ярлык"},
        {"QAbstractFileIconProvider", "File", "Файл"},
        {"QAbstractFileIconProvider", "%1 File", "Файл %1"},
        {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
    };
    if (!context || !sourceText) return {};
    for (const Text& text : kTexts) {
      if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0) {
        return QString::fromUtf8(text.russian);
      }
    }
    return {};
  }

  bool isEmpty() const override { return false; }
};

}  // namespace

bool InstallQtTranslations() {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // Installed first, so that Qt's own translation, installed after it, is
  // asked first and wins wherever it has a text.
  QCoreApplication::installTranslator(new FileDialogFallbackTranslator(QCoreApplication::instance()));
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace zoreslov
