// The windows under load, on the offscreen platform:
//  1. the longest gap between two ticks of a 1 ms timer while generation runs
//     from the main window (finished runs of 20 words, a search that never
//     finishes, interrupted after a few seconds, and themed runs of 60 words);
//  2. the solving window's redraw (DrawCrossword) and one typed letter from
//     key press to redrawn picture, on a 20-word crossword.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_ui_responsiveness
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/word_list.h"
#include "ui/answer_grid.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/session.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;

namespace {

// Longest pause between timer ticks while `work` runs inside the event loop.
double LongestGapMs(const std::function<void()>& work) {
  QElapsedTimer clock;
  qint64 last = -1;
  qint64 longest = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0) longest = std::max(longest, now - last);
    last = now;
  });
  clock.start();
  ticker.start(1);
  work();
  ticker.stop();
  return static_cast<double>(longest) / 1e6;
}

// Closes the solving window as soon as it is open.
void CloseSolvingWindowWhenOpen() {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (auto* solving = qobject_cast<Form4*>(QApplication::activeModalWidget())) {
      poll->deleteLater();
      poll->stop();
      solving->close();
    }
  });
  poll->start(5);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  RegisterApplicationFonts();

  {
    Session session(SessionOptions{.seed = 4242u, .finishPause = std::chrono::milliseconds(0)});
    Form1 form(session);
    form.show();
    QTest::qWait(800);
    form.findChild<QSlider*>("TrackBar1")->setValue(20);
    auto* create = form.findChild<QPushButton*>("Button3");
    for (int run = 0; run < 3; ++run) {
      CloseSolvingWindowWhenOpen();
      QElapsedTimer clock;
      clock.start();
      const double gap = LongestGapMs([&] { QTest::mouseClick(create, Qt::LeftButton); });
      std::printf("finished run of 20 words: %lld ms, longest gap between events %.1f ms\n",
                  static_cast<long long>(clock.elapsed()), gap);
    }
  }
  {
    std::string endless;
    for (int letter = 0xC0; letter <= 0xDF; ++letter) endless += std::string(3, static_cast<char>(letter)) + " - x\r";
    Session session(SessionOptions{.seed = 7u, .dictionaryText = endless});
    Form1 form(session);
    form.show();
    QTest::qWait(800);
    form.findChild<QSlider*>("TrackBar1")->setValue(20);
    QTimer::singleShot(5000, [&] { QTest::mouseClick(form.findChild<QPushButton*>("Button4"), Qt::LeftButton); });
    auto* poll = new QTimer;  // the interruption message
    QObject::connect(poll, &QTimer::timeout, [poll] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        poll->stop();
        poll->deleteLater();
        modal->close();
      }
    });
    poll->start(5);
    const double gap = LongestGapMs([&] { QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton); });
    std::printf("search that never finishes, 5 s: longest gap between events %.1f ms\n", gap);
  }
  {
    // Sixty made-up words of 4 to 7 letters, composed themed: the search runs
    // about a second and hands control to the message loop as the fill does.
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("list.txt"));
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    const QString letters = QStringLiteral("КОТРАСНЛИ");
    QStringList words;
    for (uint32_t seed = 12345; words.size() < 60;) {
      QString word;
      for (int i = 0, length = 4 + static_cast<int>(words.size()) % 4; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        word += letters[static_cast<int>((seed >> 16) % letters.size())];
      }
      if (!words.contains(word)) words.append(word);
    }
    for (const QString& word : words) file.write((word + QStringLiteral(" - x\n")).toUtf8());
    file.close();
    const SessionOptions options{.seed = 4242u,
                                 .finishPause = std::chrono::milliseconds(0),
                                 .settingsFile = folder.filePath(QStringLiteral("settings.ini"))};
    {
      Session chooser(options);
      chooser.LoadDictionary();
      chooser.UseWordList(list, ReadWordListFile(QFile::encodeName(list).toStdString()), true);
    }
    Session session(options);
    Form1 form(session);
    form.show();
    QTest::qWait(800);
    form.findChild<QSlider*>("TrackBar1")->setValue(60);
    QTimer closer;  // closes the message on words left out, then the solving window
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(5);
    for (int run = 0; run < 3; ++run) {
      QElapsedTimer clock;
      clock.start();
      const double gap = LongestGapMs([&] { QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton); });
      std::printf("themed run of 60 words: %lld ms, longest gap between events %.1f ms\n",
                  static_cast<long long>(clock.elapsed()), gap);
    }
  }
  {
    Session session(SessionOptions{.seed = 4242u, .finishPause = std::chrono::milliseconds(0)});
    Form1 form(session);
    form.show();
    QTest::qWait(800);
    form.findChild<QSlider*>("TrackBar1")->setValue(20);
    Form4& solving = form.solvingWindow();
    // Keep the solving window of a 20-word crossword open for the measurement.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &solving, &session] {
      if (QApplication::activeModalWidget() != &solving) return;
      poll->stop();
      poll->deleteLater();
      std::vector<double> draw;
      for (int i = 0; i < 300; ++i) {
        QElapsedTimer clock;
        clock.start();
        solving.DrawCrossword(i % session.state().SlotCount);
        draw.push_back(clock.nsecsElapsed() / 1e6);
      }
      AnswerGrid& grid = solving.grid();
      std::vector<double> typed;
      const QString letters = QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя");
      for (int i = 0; i < 200; ++i) {
        const QChar ch = letters[i % letters.size()];
        QElapsedTimer clock;
        clock.start();
        QTest::sendKeyEvent(QTest::Press, &grid, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        typed.push_back(clock.nsecsElapsed() / 1e6);
        QTest::sendKeyEvent(QTest::Release, &grid, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        if (i % 8 == 7) QTest::keyClick(&grid, Qt::Key_Backspace);
        // A full word takes no more letters: go on in the next one.
        if (grid.caret() >= grid.squares(grid.currentSlot()).size()) QTest::keyClick(&grid, Qt::Key_Down);
      }
      std::printf("DrawCrossword in the solving window (20 words): median %.2f ms, worst %.2f ms\n", Median(draw),
                  *std::max_element(draw.begin(), draw.end()));
      std::printf("typed letter to redrawn picture: median %.2f ms, worst %.2f ms\n", Median(typed),
                  *std::max_element(typed.begin(), typed.end()));
      solving.close();
    });
    poll->start(5);
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
  }
  return 0;
}
