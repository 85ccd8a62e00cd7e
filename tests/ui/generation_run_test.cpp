// A generation run from the main window: a finished run opens the solving
// window after the pause; an interrupted, a failing and a closed-down run
// end cleanly with the commands back.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "persistence/last_crossword.h"
#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/session.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

// Three-letter words of one repeated letter each: crossing slots would need
// the same word twice and longer slots have no word at all, so the search
// never finishes and runs until it is stopped.
std::string EndlessDictionary() {
  std::string text;
  // The result has 32 lines, one per byte value from 0xC0 to 0xDF, each a three-byte word with the
  // clue "x" and a lone CR at its end.
  for (int letter = 0xC0; letter <= 0xDF; ++letter) text += std::string(3, static_cast<char>(letter)) + " - x\r";
  return text;
}

struct Samples {
  QList<qint64> changedAt;  // when Edit2 showed a new text, ms since the start
  QString last;
};

// The dictionary loads after the window is shown, and the create button turns on only when it is
// there; the wait is up to 10 seconds.
void WaitUntilLoaded(Form1& form) {
  QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QPushButton*>("Button3")->isEnabled(), 10000);
}

// After a run of any kind the create button is on again, the interrupt button is off, and the
// other two buttons are on.
void VerifyCommandsBack(Form1& form) {
  QVERIFY(form.findChild<QPushButton*>("Button3")->isEnabled());
  QVERIFY(!form.findChild<QPushButton*>("Button4")->isEnabled());
  QVERIFY(form.findChild<QPushButton*>("Button1")->isEnabled());
  QVERIFY(form.findChild<QPushButton*>("Button2")->isEnabled());
}

}  // namespace

class GenerationRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterApplicationFonts(); }

  void finishedRunPausesThenOpensTheSolvingWindow() {
    PrivateDataFolder data;
    // The fixed seed makes the run repeatable; the 400 ms finish pause is the delay measured
    // below.
    Session session(SessionOptions{.seed = 20190157u, .finishPause = std::chrono::milliseconds(400)});
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    // A slider value of 6 asks for six words, which the counter field shows afterwards.
    form.findChild<QSlider*>("TrackBar1")->setValue(6);
    auto* counter = form.findChild<QLineEdit*>("Edit2");

    QElapsedTimer clock;
    qint64 readyAt = -1;
    QTimer watch;
    // The timer polls every 5 ms and keeps only the first moment the counter ends in " - ГОТОВО!".
    connect(&watch, &QTimer::timeout, [&] {
      if (readyAt < 0 && counter->text().endsWith(QStringLiteral(" - ГОТОВО!"))) readyAt = clock.elapsed();
    });
    watch.start(5);

    QString caption;
    int currentWord = -1;
    bool mainHidden = false;
    qint64 openedAt = -1;
    // The handler closes the solving window at once; the checks after the click rely on the click
    // returning only after the window has closed.
    WhenModal<Form4>([&](Form4* solving) {
      openedAt = clock.elapsed();
      caption = solving->windowTitle();
      currentWord = solving->grid().currentSlot();
      mainHidden = !form.isVisible();
      solving->close();
    });
    // The clock starts just before the click, so every time is measured in ms from the click.
    clock.start();
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);

    QCOMPARE(caption, QStringLiteral("НОВЫЙ КРОССВОРД - 6 слов.         F1- Помощь. F2- Печать. F5- Сохранение. "
                                     "F9- Подсказка."));
    QCOMPARE(session.state().SlotCount, 6);
    QCOMPARE(currentWord, 0);
    QVERIFY(mainHidden);
    QVERIFY(readyAt >= 0);
    // Requiring 350 ms against a 400 ms pause leaves room for the 5 ms polling and timer delays.
    QVERIFY2(openedAt - readyAt >= 350, qPrintable(QString::number(openedAt - readyAt)));
    QVERIFY(form.isVisible());
    QCOMPARE(form.findChild<QLineEdit*>("Edit3")->text(), QStringLiteral("6"));
    VerifyCommandsBack(form);
    // A finished run is saved as the last crossword.
    QVERIFY(LastCrosswordExists());
  }

  void interruptStopsTheRunWithinAFractionOfASecond() {
    PrivateDataFolder data;
    // The endless dictionary keeps the search running until the interrupt button stops it.
    Session session(SessionOptions{.seed = 7u, .dictionaryText = EndlessDictionary()});
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    auto* counter = form.findChild<QLineEdit*>("Edit2");
    auto* interrupt = form.findChild<QPushButton*>("Button4");

    QElapsedTimer clock;
    Samples samples;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (counter->text() != samples.last) {
        samples.last = counter->text();
        samples.changedAt.append(clock.elapsed());
      }
    });
    watch.start(20);

    bool interruptEnabled = false;
    qint64 interruptedAt = -1;
    // The click below returns only after the run ends, so this timer and the 20 ms watch fire
    // while the run is going on.
    QTimer::singleShot(2600, [&] {
      interruptEnabled = interrupt->isEnabled();
      interruptedAt = clock.elapsed();
      QTest::mouseClick(interrupt, Qt::LeftButton);
    });
    QString message;
    qint64 messageAt = -1;
    // The handler records when the interrupt message appears and closes it, so the run can end.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      messageAt = clock.elapsed();
      message = box->text();
      box->accept();
    });
    clock.start();
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    watch.stop();

    QVERIFY(interruptEnabled);
    QCOMPARE(message, QStringLiteral("Прерывание пользователя!"));
    // The message must come within half a second of the click on the interrupt button.
    QVERIFY2(messageAt - interruptedAt < 500, qPrintable(QString::number(messageAt - interruptedAt)));
    // The counter moves at least once a second while the search runs.
    QVERIFY(samples.changedAt.size() >= 3);
    for (int i = 1; i < samples.changedAt.size(); ++i) {
      // Changes after the interrupt are left out, since clearing the counter when the run ends is
      // one of them.
      if (samples.changedAt[i] > interruptedAt) break;
      QVERIFY2(samples.changedAt[i] - samples.changedAt[i - 1] <= 1200,
               qPrintable(QString::number(samples.changedAt[i] - samples.changedAt[i - 1])));
    }
    // After an interrupt both the counter and the depth gauge are cleared.
    QVERIFY(counter->text().isEmpty());
    QVERIFY(form.findChild<QLineEdit*>("Edit1")->text().isEmpty());
    QVERIFY(form.isVisible());
    QVERIFY(!form.solvingWindow().isVisible());
    VerifyCommandsBack(form);
  }

  void failingRunShowsItsErrorOnceAndEnds() {
    PrivateDataFolder data;
    // An empty dictionary still loads and turns the create button on; the run itself must then
    // fail.
    Session session(SessionOptions{.dictionaryText = std::string()});
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    int messages = 0;
    QString message;
    // The handler sets itself up again for 500 ms, so a second message would be counted and closed
    // instead of blocking the test.
    const std::function<void(QMessageBox*)> answer = [&](QMessageBox* box) {
      ++messages;
      message = box->text();
      box->accept();
      WhenModal<QMessageBox>(answer, 500);
    };
    WhenModal<QMessageBox>(answer);
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    // The wait is longer than that 500 ms window, so a second message would have time to show up
    // and be counted.
    QTest::qWait(600);

    QCOMPARE(messages, 1);
    QVERIFY(message.contains(QStringLiteral("Словарь")));
    QVERIFY(form.findChild<QLineEdit*>("Edit2")->text().isEmpty());
    VerifyCommandsBack(form);
  }

  // Runs the application's own event loop: it has to end by itself once
  // the window is closed. Last, because it ends the loop.
  void closingTheMainWindowDuringARunEndsTheProgramCleanly() {
    PrivateDataFolder data;
    Session session(SessionOptions{.seed = 7u, .dictionaryText = EndlessDictionary()});
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    int messages = 0;
    // Any message within 3 seconds is counted and accepted, so it cannot block the exit; none is
    // expected.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      ++messages;
      box->accept();
    }, 3000);

    QElapsedTimer clock;
    bool running = false;
    qint64 closedAt = -1;
    bool timedOut = false;
    // The click is posted with a zero delay, so it happens inside the application's event loop
    // started below.
    QTimer::singleShot(0, [&] { QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton); });
    // Half a second in, the test records that the run is active and then closes the main window.
    QTimer::singleShot(500, [&] {
      running = form.runActive();
      closedAt = clock.elapsed();
      form.close();
    });
    // A safety quit after 10 seconds; timedOut marks that the program did not end by itself.
    QTimer::singleShot(10000, [&] {
      timedOut = true;
      QApplication::quit();
    });
    clock.start();
    // This returns when the application quits once its windows are closed, or when the safety
    // timer fires.
    QApplication::exec();
    const qint64 endedAt = clock.elapsed();

    QVERIFY(running);
    QVERIFY(!timedOut);
    QVERIFY2(endedAt - closedAt < 500, qPrintable(QString::number(endedAt - closedAt)));
    QVERIFY(!form.runActive());
    QCOMPARE(messages, 0);
    // No top-level window may stay visible; on failure the object name tells which one.
    for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
  }
};

QTEST_MAIN(GenerationRunTest)
#include "generation_run_test.moc"
