// Helpers of the window tests: a private data folder, a small crossword,
// keys typed one by one, and driving modal dialogs from the event loop.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/crossword_state.h"

class QFileDialog;
class QWidget;

namespace zoreslov::testing {

// Points the per-user data and settings folders (and so the last-crossword
// file and the file dialogs' remembered places) at a fresh temporary folder
// for the life of the object.
class PrivateDataFolder {
 public:
  PrivateDataFolder();
  ~PrivateDataFolder();
  QString path() const { return m_dir.path(); }
  QString lastCrosswordPath() const;

 private:
  QTemporaryDir m_dir;
  QByteArray m_previousData;
  QByteArray m_previousConfig;
};

// Three words: 1 ЖУК across from column 2, row 2; 2 ЖАР down from the same
// cell; 3 КОТ down from the К of ЖУК.
std::unique_ptr<CrosswordState> ThreeWordCrossword();

// Sends each character as a key press and release to `widget`:
// QTest::keyClicks cannot send Cyrillic text.
void TypeText(QWidget* widget, const QString& text);

// Runs `action` on the first visible modal widget of type W, polling the
// event loop; gives up quietly after `timeoutMs`.
template <typename W>
void WhenModal(std::function<void(W*)> action, int timeoutMs = 10000) {
  auto* timer = new QTimer;
  const QDeadlineTimer deadline(timeoutMs);
  QObject::connect(timer, &QTimer::timeout, [timer, deadline, action = std::move(action)] {
    W* modal = qobject_cast<W*>(QApplication::activeModalWidget());
    if (modal && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      action(modal);
    } else if (deadline.hasExpired()) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

// Chooses `path` in a file dialog and accepts it, again until the dialog
// has closed.
void ChooseFile(QFileDialog* dialog, const QString& path);

// The colour at a point of a label's picture, in its logical pixels.
QColor PictureColour(const QImage& picture, int x, int y);

}  // namespace zoreslov::testing
