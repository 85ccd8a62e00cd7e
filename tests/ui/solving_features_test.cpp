// The solving window's additions on the three-word crossword: selecting a
// word and a square by clicking the picture, checking every row, revealing
// one letter, the message at the finish, and the print dialog's three contents.
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/form4_solving_window.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/session.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

constexpr int Cell(int column, int row) { return column * 20 + row; }

// The fixture's word cells, as (column, row): ЖУК across, ЖАР and КОТ down.
const QList<QPoint> kLetterCells = {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {2, 4}, {4, 3}, {4, 4}};

// The picture is cropped to columns 2–4 and rows 2–4 with a 4-pixel margin.
QPoint CellCentre(int column, int row) { return {(column - 2) * 40 + 4 + 20, (row - 2) * 35 + 4 + 17}; }

struct SolvingWindow {
  SolvingWindow() {
    session.state() = *ThreeWordCrossword();
    form.PrepareOpening(QStringLiteral("КРОССВОРД"));
    form.show();
  }

  AnswerGrid& grid() { return form.grid(); }
  QImage picture() { return form.findChild<QLabel*>("Image1")->pixmap().toImage(); }
  QString entered(int column, int row) { return FromCp1251(session.state().EnteredLetters[Cell(column, row)]); }
  void clickPicture(int column, int row) {
    QTest::mouseClick(form.findChild<QLabel*>("Image1"), Qt::LeftButton, Qt::NoModifier, CellCentre(column, row));
  }
  // A click on the word's clue.
  void select(int slot) {
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().visualRect(grid().model()->index(grid().rowOfSlot(slot), kClueColumn)).center());
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&grid(), key, modifiers);
    QCoreApplication::processEvents();
  }
  bool yellowAt(int column, int row) {
    const QPoint p = CellCentre(column, row) + QPoint(10, 8);  // clear of the letter
    return PictureColour(picture(), p.x(), p.y()) == QColor(255, 255, 0);
  }

  PrivateDataFolder data;
  Session session;
  Form5 banner;
  Form6 help;
  Form4 form{session, banner, help};
};

// Closes every message box that opens, keeping its text.
class MessageCatcher {
 public:
  MessageCatcher() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box && box->isVisible()) {
        texts.append(box->text());
        box->accept();
      }
    });
    m_timer.start(10);
  }
  QStringList texts;

 private:
  QTimer m_timer;
};

// What a printed page shows of the fixture's grid, read from its rendering.
struct PrintedGrid {
  QList<QPoint> lettersIn;  // cells with a letter
  bool yellow = false;
};

// Renders page 1 of the PDF and looks at each word cell where a capital's
// lower half stands, below the word number and right of a down arrow.
PrintedGrid ReadPrintedGrid(const QString& pdf) {
  PrintedGrid grid;
  const QString base = pdf + QStringLiteral(".page");
  if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"),
                                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                                     base}) != 0) {
    return grid;
  }
  const QImage page(base + QStringLiteral(".png"));
  // The grid's black ground covers its whole box, every square inset in
  // it: the box's top row of pixels is one black run, longer than any
  // stroke of the title above it.
  int top = -1, left = 0, right = 0;
  for (int y = 0; y < page.height() / 2 && top < 0; ++y) {
    int start = -1;
    for (int x = 0; x <= page.width(); ++x) {
      const QColor c = x < page.width() ? page.pixelColor(x, y) : QColor(Qt::white);
      const bool black = std::max({c.red(), c.green(), c.blue()}) < 40;
      if (black && start < 0) start = x;
      if (!black && start >= 0) {
        if (x - start >= 60 && x - start > right - left) {
          left = start;
          right = x;
          top = y;
        }
        start = -1;
      }
    }
  }
  if (top < 0) return grid;
  const double scale = double(right - left) / (3 * 40);
  const QRect black(left, top, right - left, int(3 * 35 * scale));
  for (int y = black.top(); y <= black.bottom(); ++y) {
    for (int x = black.left(); x <= black.right(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() < 80) grid.yellow = true;
    }
  }
  for (const QPoint cell : kLetterCells) {
    const double x0 = black.left() + (cell.x() - 2) * 40 * scale;
    const double y0 = black.top() + (cell.y() - 2) * 35 * scale;
    int dark = 0;
    for (int y = int(y0 + 20 * scale); y < int(y0 + 26 * scale); ++y) {
      for (int x = int(x0 + 8 * scale); x < int(x0 + 34 * scale); ++x) {
        const QColor c = page.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) < 100) ++dark;
      }
    }
    if (dark >= 3) grid.lettersIn.append(cell);
  }
  return grid;
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& pdf) { return Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified(); }

// The single capitals of a newspaper page's text: the letters of its grid, sorted.
QStringList GridLetters(const QString& pdf) {
  QStringList letters;
  for (const QString& word : PdfText(pdf).split(QLatin1Char(' '))) {
    if (word.size() == 1 && word[0] >= QChar(u'А') && word[0] <= QChar(u'Я')) letters.append(word);
  }
  letters.sort();
  return letters;
}

}  // namespace

class SolvingFeaturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterApplicationFonts(); }

  void clickingThePictureSelectsTheAcrossWordThenTheCrossingOne() {
    SolvingWindow window;
    window.select(2);
    // A cell of one word: that word, down here.
    window.clickPicture(2, 4);
    QCOMPARE(window.grid().currentSlot(), 1);
    QVERIFY(window.yellowAt(2, 3));
    // A crossing: the across word first, then the crossing word, and back.
    window.clickPicture(2, 2);
    QCOMPARE(window.grid().currentSlot(), 0);
    QVERIFY(window.yellowAt(3, 2));
    QVERIFY(!window.yellowAt(2, 3));
    window.clickPicture(2, 2);
    QCOMPARE(window.grid().currentSlot(), 1);
    QVERIFY(window.yellowAt(2, 3));
    QVERIFY(!window.yellowAt(3, 2));
    window.clickPicture(2, 2);
    QCOMPARE(window.grid().currentSlot(), 0);
    // The background between the words does nothing.
    const QImage before = window.picture();
    window.clickPicture(3, 3);
    QCOMPARE(window.grid().currentSlot(), 0);
    QCOMPARE(window.picture(), before);
    // The next letter goes into the clicked square of the clicked word.
    TypeText(&window.grid(), QStringLiteral("ж"));
    window.clickPicture(4, 3);
    QCOMPARE(window.grid().currentSlot(), 2);
    QCOMPARE(window.grid().caret(), 1);
    QCOMPARE(window.form.focusWidget(), &window.grid());
    TypeText(&window.grid(), QStringLiteral("о"));
    QCOMPARE(window.grid().squares(2), QStringLiteral(" О "));
    QCOMPARE(window.entered(4, 3), QStringLiteral("О"));
    QCOMPARE(window.grid().squares(0), QStringLiteral("Ж  "));
  }

  void f3MarksEveryRowAtOnce() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("жук"));
    window.select(2);
    TypeText(&window.grid(), QStringLiteral("ит"));  // after the К that ЖУК gave
    window.select(1);
    window.grid().SetMark(0, QString());
    window.grid().SetMark(2, QString());
    window.key(Qt::Key_F3);
    QCOMPARE(window.grid().mark(0), QStringLiteral("+"));
    QCOMPARE(window.grid().mark(1), QString());
    QCOMPARE(window.grid().mark(2), QStringLiteral("?"));
    QCOMPARE(window.grid().currentSlot(), 1);
    QCOMPARE(window.grid().squares(2), QStringLiteral("КИТ"));
  }

  void f4RevealsTheFirstEmptyOrWrongLetter() {
    SolvingWindow window;
    window.select(2);
    TypeText(&window.grid(), QStringLiteral("кут"));
    window.key(Qt::Key_F4);
    QCOMPARE(window.entered(4, 3), QStringLiteral("О"));
    QCOMPARE(window.grid().squares(2), QStringLiteral("КОТ"));
    QCOMPARE(window.grid().mark(2), QStringLiteral("+"));
    QCOMPARE(window.grid().squares(0), QStringLiteral("  К"));  // the К it shares, nothing more
    // An empty word: its first letter, which the crossing word shares.
    window.select(0);
    window.key(Qt::Key_F4);
    QCOMPARE(window.grid().squares(0), QStringLiteral("Ж К"));
    QCOMPARE(window.grid().squares(1), QStringLiteral("Ж  "));
    QCOMPARE(window.entered(3, 2), QString());
    QVERIFY(window.yellowAt(3, 2));
  }

  void theFinishIsToldOnceAndCountsOnlyRevealsThatChangedSomething() {
    SolvingWindow window;
    MessageCatcher messages;
    window.key(Qt::Key_F9);
    window.select(1);
    window.key(Qt::Key_F9);  // Ж is there from ЖУК; А and Р are not: it counts
    window.select(2);
    window.key(Qt::Key_F4);  // К is there from ЖУК: reveals О
    QVERIFY(messages.texts.isEmpty());
    window.key(Qt::Key_F4);  // Т: every answer is right
    QTRY_COMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts[0].startsWith(QStringLiteral("Кроссворд решён!")));
    QVERIFY(messages.texts[0].contains(QStringLiteral("Время: 0 с")) ||
            messages.texts[0].contains(QStringLiteral("Время: 1 с")));
    QVERIFY(messages.texts[0].contains(QStringLiteral("слов — 2, букв — 2")));
    // Nothing changed: not told again, and reveals of right words are not counted.
    window.key(Qt::Key_F4);
    window.key(Qt::Key_F3);
    window.key(Qt::Key_F9);
    window.select(0);
    window.key(Qt::Key_F9);
    QTest::qWait(50);
    QCOMPARE(messages.texts.size(), 1);
    // Undone and solved again: told again, with the same counts.
    window.select(2);
    window.key(Qt::Key_Right);
    window.key(Qt::Key_Backspace);
    QCOMPARE(window.grid().squares(2), QStringLiteral("К Т"));
    TypeText(&window.grid(), QStringLiteral("о"));
    QTRY_COMPARE(messages.texts.size(), 2);
    QVERIFY(messages.texts[1].contains(QStringLiteral("слов — 2, букв — 2")));
    // Reopened with its letters, the solved crossword is not told again
    // until something changes; then the counts start afresh.
    window.form.PrepareOpening(QStringLiteral("КРОССВОРД"), EnteredLettersOnOpening::Keep);
    QCOMPARE(window.grid().squares(1), QStringLiteral("ЖАР"));
    window.key(Qt::Key_F3);
    QTest::qWait(50);
    QCOMPARE(messages.texts.size(), 2);
    window.select(0);
    window.key(Qt::Key_Backspace);
    QCOMPARE(window.grid().squares(0), QStringLiteral(" УК"));
    window.key(Qt::Key_F4);
    QTRY_COMPARE(messages.texts.size(), 3);
    QVERIFY(messages.texts[2].contains(QStringLiteral("слов — 0, букв — 1")));
  }

  void thePrintDialogPrintsEachContent() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
    SolvingWindow window;
    // The shortcut belongs to the window, which must be the active one.
    QApplication::setActiveWindow(&window.form);
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    TypeText(&window.grid(), QStringLiteral("жу"));
    const auto pdf = [&](PrintContent content) {
      return window.data.path() + QStringLiteral("/page%1.pdf").arg(int(content));
    };
    const QList<PrintContent> contents = {PrintContent::Screen, PrintContent::Clean, PrintContent::Answers};
    const QString landscape = window.data.path() + QStringLiteral("/landscape.pdf");
    QStringList choices;
    bool previewShown = false;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
      auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("PrintContent"));
      auto* preview = dialog->findChild<QPrintPreviewWidget*>();
      if (choice && preview) {
        for (int i = 0; i < choice->count(); ++i) choices.append(choice->itemText(i));
        previewShown = preview->pageCount() >= 1;
        // What the dialog's Print button does once a PDF file is chosen.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        for (const PrintContent content : contents) {
          choice->setCurrentIndex(choice->findData(int(content)));
          dialog->printer()->setOutputFileName(pdf(content));
          preview->print();
        }
        // The page set-up the person chose in the dialog holds.
        dialog->printer()->setPageOrientation(QPageLayout::Landscape);
        dialog->printer()->setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter);
        dialog->printer()->setOutputFileName(landscape);
        preview->print();
      }
      dialog->reject();
    }, 60000);  // the preview is drawn at the printer's resolution: slow on a busy machine
    window.key(Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(choices, (QStringList{QStringLiteral("Как на экране"), QStringLiteral("Чистый бланк"),
                                   QStringLiteral("Ответы")}));
    QVERIFY(previewShown);

    // As on screen: the grid in the window's look, the typed letters and word 1 in
    // yellow. The clean copy and the answer key are black on white, their
    // grids text: no letter on the clean copy, every letter on the answer key.
    const PrintedGrid screen = ReadPrintedGrid(pdf(PrintContent::Screen));
    QCOMPARE(screen.lettersIn, (QList<QPoint>{{2, 2}, {3, 2}}));
    QVERIFY(screen.yellow);
    QCOMPARE(GridLetters(pdf(PrintContent::Clean)), QStringList());
    const QStringList answers = GridLetters(pdf(PrintContent::Answers));
    QCOMPARE(answers.join(QString()), QStringLiteral("АЖКОРТУ"));
    for (const PrintContent content : {PrintContent::Clean, PrintContent::Answers}) {
      QVERIFY(!ReadPrintedGrid(pdf(content)).yellow);
    }
    const QString info = Run(QStringLiteral("pdfinfo"), {landscape});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    QVERIFY2(size.hasMatch() && size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(info));
    QCOMPARE(GridLetters(landscape), answers);
    const QString boxes = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), landscape, QStringLiteral("-")});
    const QRegularExpression left(QStringLiteral("xMin=\"([\\d.]+)\""));
    for (auto match = left.globalMatch(boxes); match.hasNext();) {
      QVERIFY(match.next().captured(1).toDouble() >= 30 / 25.4 * 72 - 0.5);  // inside the chosen margin
    }
    for (int i = 0; i < contents.size(); ++i) {
      const QString text = PdfText(pdf(contents[i]));
      for (const char* line : {"По горизонтали:", "1. Насекомое с жёсткими крыльями (3 буквы);", "По вертикали:",
                               "2. Сильное тепло (3 буквы);", "3. Домашний мурлыка (3 буквы);"}) {
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
      }
    }
    // The crossword itself keeps what was typed.
    QCOMPARE(window.entered(4, 3), QString());
    QCOMPARE(window.entered(3, 2), QStringLiteral("У"));
  }
};

QTEST_MAIN(SolvingFeaturesTest)
#include "solving_features_test.moc"
