// The main window on its own: start-up state, the dictionary step, the word
// count, the depth gauge and the contact line.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include "persistence/crossword_file.h"
#include "tests/ui/ui_test_support.h"
#include "ui/form1_main_window.h"
#include "ui/session.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

// Receives URLs in place of the system handler; the slot name must match the "open" given to
// setUrlHandler.
class UrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& url) { opened.append(url); }

 public:
  QList<QUrl> opened;
};

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterApplicationFonts(); }

  void startsWithWordCountFiveAndCreateEnabledOnceLoaded_data() {
    QTest::addColumn<bool>("lastCrosswordExists");
    QTest::newRow("no last crossword") << false;
    QTest::newRow("last crossword kept") << true;
  }

  void startsWithWordCountFiveAndCreateEnabledOnceLoaded() {
    QFETCH(bool, lastCrosswordExists);
    PrivateDataFolder data;
    if (lastCrosswordExists) {
      // A last-crossword file written before the window opens must turn on the button that opens
      // it.
      QVERIFY(WriteCrosswordFile(data.lastCrosswordPath(), *ThreeWordCrossword(), {129, 114}).done());
    }
    // A one-line dictionary loads quickly, so the create button is on well within the wait.
    Session session(SessionOptions{.dictionaryText = std::string("\xCA\xCE\xD2 - x\r")});
    Form1 form(session);
    form.show();
    auto* create = form.findChild<QPushButton*>("Button3");

    QVERIFY(form.windowTitle().startsWith(QStringLiteral("ЗОРЕСЛОВ ")));
    QVERIFY(form.windowTitle().endsWith(QStringLiteral(" 2019 г.  Версия  1.57")));
    QCOMPARE(form.findChild<QLineEdit*>("Edit3")->text(), QStringLiteral("5"));
    // Button1 is on only when a last-crossword file exists.
    QCOMPARE(form.findChild<QPushButton*>("Button1")->isEnabled(), lastCrosswordExists);
    QVERIFY(!form.findChild<QPushButton*>("Button4")->isEnabled());
    // Nothing can be generated before the dictionary is there.
    QVERIFY(!create->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(create->isEnabled(), 3000);
    QVERIFY(session.dictionaryLoaded());
    QCOMPARE(session.state().GridSize, 20);
  }

  void missingDictionaryIsReportedAndCreateStaysDisabled() {
    PrivateDataFolder data;
    // A resource name that the program does not have; the error message must name it.
    Session session(SessionOptions{.dictionaryResource = "Resource_404"});
    Form1 form(session);
    QString shown;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      shown = box->text();
      box->accept();
    });
    form.show();
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 3000);
    QVERIFY(shown.contains(QStringLiteral("Resource_404")));
    // The short wait would catch the create button being turned on after the message.
    QTest::qWait(100);
    QVERIFY(!form.findChild<QPushButton*>("Button3")->isEnabled());
  }

  // The slider runs from 5 to 20: End and Home go to the ends, Right at 20 and Left at 5 change
  // nothing, and Right from 5 gives 6.
  void trackBarShowsTheWordCountFiveToTwenty() {
    PrivateDataFolder data;
    Session session;
    Form1 form(session);
    form.show();
    auto* bar = form.findChild<QSlider*>("TrackBar1");
    auto* count = form.findChild<QLineEdit*>("Edit3");
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(count->text(), QStringLiteral("20"));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(count->text(), QStringLiteral("20"));
    QTest::keyClick(bar, Qt::Key_Home);
    QCOMPARE(count->text(), QStringLiteral("5"));
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(count->text(), QStringLiteral("5"));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(count->text(), QStringLiteral("6"));
  }

  // An odd number n gives n copies of "* " (7 gives 14 characters), an even number gives n stars,
  // and zero or a negative number gives nothing.
  void depthGaugeTurnsNumbersIntoStars_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("odd: star and blank") << "7" << QString("* ").repeated(7);
    QTest::newRow("even: stars only") << "4" << "****";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("below the first slot") << "-1" << "";
  }

  void depthGaugeTurnsNumbersIntoStars() {
    QFETCH(QString, written);
    QFETCH(QString, shown);
    PrivateDataFolder data;
    Session session;
    Form1 form(session);
    // The window is never shown; setText alone must turn the number into stars.
    auto* gauge = form.findChild<QLineEdit*>("Edit1");
    gauge->setText(written);
    QCOMPARE(gauge->text(), shown);
  }

  void contactLineTurnsRedUnderThePointerAndOpensMail() {
    PrivateDataFolder data;
    Session session;
    Form1 form(session);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* contact = form.findChild<QLabel*>("Label3");
    auto* picture = form.findChild<QLabel*>("Image1");
    const auto colour = [&] { return contact->palette().color(QPalette::WindowText); };
    // A synthetic move event is sent straight to the widget, so no real pointer is needed.
    const auto moveOver = [](QWidget* widget) {
      QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &move);
    };

    QCOMPARE(colour(), QColor(Qt::blue));
    moveOver(contact);
    QCOMPARE(colour(), QColor(Qt::red));
    // Leaving the label for the create button keeps red; only moving over the picture turns the
    // label blue again.
    moveOver(form.findChild<QPushButton*>("Button3"));
    QCOMPARE(colour(), QColor(Qt::red));
    moveOver(picture);
    QCOMPARE(colour(), QColor(Qt::blue));

    UrlCatcher catcher;
    // The handler catches mailto URLs, so no mail program opens; it is removed right after the
    // click.
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    QTest::mouseClick(contact, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    QDesktopServices::unsetUrlHandler("mailto");
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.front().scheme(), QStringLiteral("mailto"));
    QVERIFY(!catcher.opened.front().path().isEmpty());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
