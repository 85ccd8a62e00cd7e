// F6 in the solving window saves the crossword as a web page: the same page
// the command line exports, whatever has been typed in the window.
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/form4_solving_window.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/session.h"
#include "web/web_page.h"

using namespace zoreslov;
using namespace zoreslov::testing;

class WebPageExportTest : public QObject {
  Q_OBJECT

 private slots:
  void f6SavesTheWebPageThroughTheDialog() {
    PrivateDataFolder data;
    Session session;
    Form5 banner;
    Form6 help;
    Form4 form{session, banner, help};
    session.state() = *ThreeWordCrossword();
    const std::string expected = ComposeWebPage(session.state());
    form.PrepareOpening(QStringLiteral("КРОССВОРД"));
    form.show();
    TypeText(&form.grid(), QStringLiteral("жук"));

    const QString chosen = data.path() + QStringLiteral("/для класса");
    QString title;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      title = dialog->windowTitle();
      ChooseFile(dialog, chosen);
    });
    QString told;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      told = box->text();
      box->accept();
    });
    QTest::keyClick(&form.grid(), Qt::Key_F6);

    // The key acts on its release, through the event loop.
    QTRY_VERIFY(!told.isEmpty());
    QCOMPARE(title, QStringLiteral("Сохранить как веб-страницу"));
    QFile page(chosen + QStringLiteral(".html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll().toStdString(), expected);
    QVERIFY2(told.contains(QStringLiteral("Веб-страница сохранена")) && told.contains(page.fileName()), qPrintable(told));
    // The window goes on as before.
    QCOMPARE(form.grid().squares(0), QStringLiteral("ЖУК"));
  }
};

QTEST_MAIN(WebPageExportTest)
#include "web_page_export_test.moc"
