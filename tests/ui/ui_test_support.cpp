/*
 * Helpers for the window tests. PrivateDataFolder points the two per-user folder variables at a
 * temporary folder and restores them when destroyed. The other helpers build a three-word
 * crossword, type text key by key, drive a file dialog until it closes, and read picture colours
 * in logical pixels.
 */
#include "tests/ui/ui_test_support.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "persistence/last_crossword.h"
#include "tests/support/crossword_fixture.h"
#include "ui/text_conversion.h"

namespace zoreslov::testing {

namespace {

// qgetenv gives an empty array both for an unset and for an empty variable, so either case comes
// back unset.
void Restore(const char* name, const QByteArray& value) {
  if (value.isEmpty()) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

}  // namespace

PrivateDataFolder::PrivateDataFolder()
    : m_previousData(qgetenv("XDG_DATA_HOME")), m_previousConfig(qgetenv("XDG_CONFIG_HOME")) {
  qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
}

PrivateDataFolder::~PrivateDataFolder() {
  Restore("XDG_DATA_HOME", m_previousData);
  Restore("XDG_CONFIG_HOME", m_previousConfig);
}

QString PrivateDataFolder::lastCrosswordPath() const { return FromFilePath(LastCrosswordPath()); }

std::unique_ptr<CrosswordState> ThreeWordCrossword() {
  return MakeCrossword({
      {"ЖУК", 2, 2, true, "Насекомое с жёсткими крыльями"},
      {"ЖАР", 2, 2, false, "Сильное тепло"},
      {"КОТ", 4, 2, false, "Домашний мурлыка"},
  });
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    // The key code is the upper-case character, while the event text keeps the character as typed.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
  }
}

void ChooseFile(QFileDialog* dialog, const QString& path) {
  dialog->selectFile(path);
  // selectFile leaves the name field alone while it has the focus.
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
  static_cast<QDialog*>(dialog)->accept();
  // A dialog still open, as when a replace question held up the accept, gets the same choice again
  // after 50 ms.
  if (dialog->isVisible()) {
    QTimer::singleShot(50, dialog, [dialog, path] { ChooseFile(dialog, path); });
  }
}

QColor PictureColour(const QImage& picture, int x, int y) {
  // Example: at ratio 2, logical point (10, 5) reads pixel (20, 10).
  const qreal ratio = picture.devicePixelRatio();
  return picture.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

}  // namespace zoreslov::testing
