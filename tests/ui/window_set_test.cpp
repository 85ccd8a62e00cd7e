// The window set on a 1024 × 768 screen: no window stays above other
// programs, F1 opens the help from the main window, every save asks before
// it replaces a file, the print preview shows its content choice, and
// «Прервать процесс» is off once the crossword is done.
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/qt_translations.h"
#include "ui/session.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

void Activate(QWidget& window) {
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Chooses `path` in the save dialog and answers the question whether to
// replace it; after «Нет» the dialog is left with Cancel, as a person would.
void ChooseExistingFile(const QString& path, bool replace, QString* question) {
  WhenModal<QFileDialog>([path, replace, question](QFileDialog* dialog) {
    WhenModal<QMessageBox>([dialog, replace, question](QMessageBox* box) {
      *question = box->text();
      box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
      if (!replace) QTimer::singleShot(0, dialog, &QFileDialog::reject);
    });
    ChooseFile(dialog, path);
  });
}

}  // namespace

class WindowSetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterApplicationFonts();
    QVERIFY(InstallQtTranslations());
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
  }

  // A browser or any other program can come in front of every window; the
  // banner keeps above the program's own windows as their tool window.
  void noWindowStaysAboveOtherPrograms() {
    PrivateDataFolder data;
    Session session;
    Form1 form(session);
    const QList<QWidget*> windows = {&form, &form.solvingWindow(), &form.banner(), &form.helpWindow()};
    for (QWidget* window : windows) {
      QVERIFY2(!(window->windowFlags() & Qt::WindowStaysOnTopHint), qPrintable(window->objectName()));
      QCOMPARE(window->parentWidget() == nullptr, window == &form);
    }
    QCOMPARE(form.banner().windowType(), Qt::Tool);
    // It is shown over the main window's place while that is hidden behind
    // the solving window, as when a solved crossword is saved.
    QVERIFY(!form.isVisible());
    {
      BannerShown banner(form.banner(), form);
      QVERIFY(form.banner().isVisible());
    }
    QVERIFY(!form.banner().isVisible());
  }

  void f1OpensTheHelpFromTheMainWindow() {
    PrivateDataFolder data;
    Session session;
    Form1 form(session);
    form.show();
    Activate(form);
    QString title;
    WhenModal<Form6>([&](Form6* help) {
      title = help->windowTitle();
      help->close();
    });
    QTest::keyClick(&form, Qt::Key_F1);
    QTRY_COMPARE(title, QStringLiteral("ПОМОЩЬ"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }

  void everySaveAsksBeforeReplacingAFile_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replace");
    QTest::newRow("F5, kept") << int(Qt::Key_F5) << "кроссворд.crs" << false;
    QTest::newRow("F5, replaced") << int(Qt::Key_F5) << "кроссворд.crs" << true;
    QTest::newRow("F6 web page, kept") << int(Qt::Key_F6) << "кроссворд.html" << false;
    QTest::newRow("PDF of a failed print, kept") << int(Qt::Key_F2) << "страница.pdf" << false;
  }

  void everySaveAsksBeforeReplacingAFile() {
    QFETCH(int, key);
    QFETCH(QString, name);
    QFETCH(bool, replace);
    PrivateDataFolder data;
    Session session(SessionOptions{.printPage = [](const PageContent&) {
      return PrintResult{PrintStatus::NoPrinter, QStringLiteral("Принтер не найден.")};
    }});
    session.state() = *ThreeWordCrossword();
    Form5 banner;
    Form6 help;
    Form4 form(session, banner, help);
    form.PrepareOpening(QStringLiteral("КРОССВОРД"));
    form.show();
    const QString path = data.path() + QLatin1Char('/') + name;
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("20 words");
    }
    // The failed print first offers the page as PDF.
    if (key == Qt::Key_F2) WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    QString question;
    ChooseExistingFile(path, replace, &question);
    QTest::keyClick(&form.grid(), Qt::Key(key));
    QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty() && !QApplication::activeModalWidget(), 10000);

    QCOMPARE(question, name + QStringLiteral(" уже существует.\nЗаменить его?"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll() == "20 words", !replace);
  }

  void thePreviewShowsItsContentChoice() {
    PrivateDataFolder data;
    Session session;
    session.state() = *ThreeWordCrossword();
    Form5 banner;
    Form6 help;
    Form4 form(session, banner, help);
    form.PrepareOpening(QStringLiteral("КРОССВОРД"));
    form.show();
    Activate(form);
    QRect dialogRect, choiceRect;
    bool choiceVisible = false;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
      auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("PrintContent"));
      if (choice) {
        choiceVisible = choice->isVisible();
        choiceRect = QRect(choice->mapTo(dialog, QPoint(0, 0)), choice->size());
      }
      dialogRect = dialog->rect();
      dialog->reject();
    });
    QTest::keyClick(&form.grid(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(!dialogRect.isEmpty());
    QVERIFY(dialogRect.width() <= 1024);
    QVERIFY(choiceVisible);
    QVERIFY2(dialogRect.contains(choiceRect), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                             .arg(choiceRect.x())
                                                             .arg(choiceRect.y())
                                                             .arg(choiceRect.width())
                                                             .arg(choiceRect.height())));
  }

  // Pressing it during the pause of « - ГОТОВО!» would throw the finished
  // crossword away.
  void interruptIsOffOnceTheCrosswordIsDone() {
    PrivateDataFolder data;
    Session session(SessionOptions{.seed = 20190157u, .finishPause = std::chrono::milliseconds(400)});
    Form1 form(session);
    form.show();
    auto* create = form.findChild<QPushButton*>("Button3");
    QTRY_VERIFY_WITH_TIMEOUT(create->isEnabled(), 10000);
    auto* interrupt = form.findChild<QPushButton*>("Button4");
    auto* counter = form.findChild<QLineEdit*>("Edit2");
    int doneSamples = 0, enabledWhileDone = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (!counter->text().endsWith(QStringLiteral(" - ГОТОВО!")) || !form.isVisible()) return;
      ++doneSamples;
      if (interrupt->isEnabled()) ++enabledWhileDone;
    });
    watch.start(5);
    bool opened = false;
    WhenModal<Form4>([&](Form4* solving) {
      opened = true;
      solving->close();
    });
    QTest::mouseClick(create, Qt::LeftButton);
    watch.stop();
    QVERIFY(opened);
    QVERIFY(doneSamples > 10);
    QCOMPARE(enabledWhileDone, 0);
  }
};

QTEST_MAIN(WindowSetTest)
#include "window_set_test.moc"
