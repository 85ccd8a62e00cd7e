// The solving window on a three-word crossword: selecting words, typing
// answers that appear in the picture at once, the check marks, the hint,
// saving, help, printing and closing.
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <cmath>

#include "core/cp1251.h"
#include "tests/support/crossword_fixture.h"
#include "persistence/crossword_file.h"
#include "persistence/last_crossword.h"
#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/file_dialogs.h"
#include "ui/form4_solving_window.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/qt_translations.h"
#include "ui/session.h"
#include "ui/solving_layout.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

constexpr int Cell(int column, int row) { return column * 20 + row; }

// Cells of the fixture's words: ЖУК across, ЖАР and КОТ down.
const int kWordCells[3][3] = {
    {Cell(2, 2), Cell(3, 2), Cell(4, 2)},
    {Cell(2, 2), Cell(2, 3), Cell(2, 4)},
    {Cell(4, 2), Cell(4, 3), Cell(4, 4)},
};

// The picture is cropped to columns 2–4 and rows 2–4 with a 4-pixel margin.
QPoint CellCentre(int column, int row) { return {(column - 2) * 40 + 4 + 20, (row - 2) * 35 + 4 + 25}; }

// A window with its own data, opened on the fixture crossword.
struct SolvingWindow {
  explicit SolvingWindow(SessionOptions options = {}, std::unique_ptr<CrosswordState> crossword = ThreeWordCrossword())
      : session(std::move(options)) {
    session.state() = *crossword;
    form.PrepareOpening(QStringLiteral("КРОССВОРД"));
    form.show();
  }

  AnswerGrid& grid() { return form.grid(); }
  QImage picture() { return form.findChild<QLabel*>("Image1")->pixmap().toImage(); }
  QString memo() { return form.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }
  QString entered(int cell) { return FromCp1251(session.state().EnteredLetters[cell]); }
  void select(int row) {
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().visualRect(grid().model()->index(row, kAnswerColumn)).center());
  }
  // A key press and release; the commands of F-keys run from the event loop.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(grid().editor() ? static_cast<QWidget*>(grid().editor()) : &grid(), key, modifiers);
    QCoreApplication::processEvents();
  }

  PrivateDataFolder data;
  Session session;
  Form5 banner;
  Form6 help;
  Form4 form{session, banner, help};
};

}  // namespace

class SolvingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterApplicationFonts();
    QVERIFY2(InstallQtTranslations(), "Qt's Russian translations (qt6-translations-l10n) are not installed");
  }

  void opensOnWordOneWithEmptyAnswers() {
    SolvingWindow window;
    QCOMPARE(window.grid().rowCount(), 3);
    QCOMPARE(window.grid().currentRow(), 0);
    QCOMPARE(window.grid().item(2, kNumberColumn)->text(), QStringLiteral("3"));
    for (int row = 0; row < 3; ++row) QVERIFY(window.grid().answer(row).isEmpty());
    QCOMPARE(window.memo(), QStringLiteral("По горизонтали:\n\n1. Насекомое с жёсткими крыльями (3 буквы);"));
    // Picture of the words' box plus the frame; the grid beside it, as high as the picture.
    QCOMPARE(window.form.pictureSize(), (PictureSize{129, 114}));
    QCOMPARE(window.grid().geometry(), QRect(139, 0, 241, 114));
    QCOMPARE(window.picture().size(), QSize(129, 114) * window.picture().devicePixelRatio());
  }

  void selectingARowMovesThePictureTheClueAndTheYellowNumber() {
    SolvingWindow window;
    const QColor yellow(255, 255, 0);
    QCOMPARE(PictureColour(window.picture(), CellCentre(2, 3).x(), CellCentre(2, 3).y()), QColor(Qt::white));
    window.select(1);
    QCOMPARE(window.grid().currentRow(), 1);
    QCOMPARE(PictureColour(window.picture(), CellCentre(2, 3).x(), CellCentre(2, 3).y()), yellow);
    QVERIFY(window.memo().startsWith(QStringLiteral("По вертикали:\n\n2. Сильное тепло (3 буквы);")));
    const auto numberCell = [&](int row) {
      const QRect cell = window.grid().visualRect(window.grid().model()->index(row, kNumberColumn));
      return window.grid().viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(cell.width() - 3, 3));
    };
    QTRY_COMPARE(numberCell(1), yellow);
    QVERIFY(numberCell(0) != yellow);

    // A click on another row's mark is refused; the picture shows that row
    // only until the redraw timer shows the current one again.
    const QRect mark = window.grid().visualRect(window.grid().model()->index(2, kMarkColumn));
    QTest::mouseClick(window.grid().viewport(), Qt::LeftButton, Qt::NoModifier, mark.center());
    QCOMPARE(window.grid().currentRow(), 1);
    QVERIFY(window.memo().contains(QStringLiteral("3. Домашний мурлыка")));
    QTRY_VERIFY(window.memo().contains(QStringLiteral("2. Сильное тепло")));
  }

  void typedLettersGoIntoThePictureAtOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("cells");  // EnteredLetters of the word's cells, "_" for a blank
    QTest::newRow("one lower-case letter") << "ж" << "Ж" << "Ж__";
    QTest::newRow("whole word") << "жук" << "ЖУК" << "ЖУК";
    QTest::newRow("more letters than cells") << "жуки" << "ЖУКИ" << "ЖУК";
    QTest::newRow("letters off the A–Z keys") << "ЁЮЪ" << "ЁЮЪ" << "ЁЮЪ";
    QTest::newRow("backspace") << "жук\b" << "ЖУ" << "ЖУ_";
    QTest::newRow("blanks trimmed") << " ж " << "Ж" << "Ж__";
  }

  void typedLettersGoIntoThePictureAtOnce() {
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, cells);
    SolvingWindow window;
    const QImage before = window.picture();
    for (const QChar ch : typed) {
      if (ch == QLatin1Char('\b')) {
        window.key(Qt::Key_Backspace);
      } else {
        TypeText(&window.grid(), QString(ch));
      }
    }
    QCOMPARE(window.grid().answer(0), answer);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(window.entered(kWordCells[0][i]), cells[i] == QLatin1Char('_') ? QStringLiteral(" ") : QString(cells[i]));
    }
    QVERIFY(window.picture() != before);
    QLineEdit* editor = window.grid().editor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), answer);
    QCOMPARE(editor->cursorPosition(), answer.size());
    QVERIFY(!editor->hasSelectedText());
  }

  void backspaceOnACellNotBeingEditedEmptiesTheAnswer() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("жук"));
    window.key(Qt::Key_Enter);
    QVERIFY(!window.grid().editor());
    window.key(Qt::Key_Backspace);
    QVERIFY(window.grid().editor());
    QVERIFY(window.grid().answer(0).isEmpty());
    for (int i = 0; i < 3; ++i) QCOMPARE(window.entered(kWordCells[0][i]), QStringLiteral(" "));
  }

  void aCellSharedByTwoWordsShowsTheLetterTypedLast() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("жук"));
    window.key(Qt::Key_Enter);
    window.select(2);
    TypeText(&window.grid(), QStringLiteral("м"));
    QCOMPARE(window.entered(Cell(4, 2)), QStringLiteral("М"));
    QCOMPARE(window.grid().answer(0), QStringLiteral("ЖУК"));
  }

  void answersAreMarkedWithinASecond() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("жук"));
    QTRY_COMPARE_WITH_TIMEOUT(window.grid().mark(0), QStringLiteral("+"), 1500);
    window.key(Qt::Key_Enter);
    window.select(2);
    TypeText(&window.grid(), QStringLiteral("кит"));
    QTRY_COMPARE_WITH_TIMEOUT(window.grid().mark(2), QStringLiteral("?"), 1500);
    QCOMPARE(window.grid().mark(0), QStringLiteral("+"));
  }

  void f9RevealsTheCurrentWordOverCrossingLetters() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("х"));
    window.key(Qt::Key_Enter);
    window.select(1);
    window.key(Qt::Key_F9);
    QCOMPARE(window.grid().answer(1), QStringLiteral("ЖАР"));
    QCOMPARE(window.grid().mark(1), QStringLiteral("+"));
    for (int i = 0; i < 3; ++i) QCOMPARE(window.entered(kWordCells[1][i]), QString(QStringLiteral("ЖАР")[i]));
    QCOMPARE(window.grid().answer(0), QStringLiteral("Х"));
  }

  void f5SavesThroughTheDialog() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("жу"));
    const QString chosen = window.data.path() + QStringLiteral("/мой");
    QString title;
    QStringList filters;
    bool russianView = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      russianView = qobject_cast<RussianFileViewModel*>(dialog->proxyModel()) != nullptr;
      ChooseFile(dialog, chosen);
    });
    window.key(Qt::Key_F5, Qt::ShiftModifier);

    QCOMPARE(title, QStringLiteral("Сохранение кроссворда в файле:"));
    QVERIFY(russianView);
    QCOMPARE(filters.size(), 2);
    QVERIFY(filters[0].startsWith(QStringLiteral("CRS файлы (*.CRS)")));
    QVERIFY(filters[1].startsWith(QStringLiteral("Все файлы (*.*)")));
    auto saved = std::make_unique<CrosswordState>();
    PictureSize size;
    QVERIFY(ReadCrosswordFile(ToFilePath(chosen + QStringLiteral(".CRS")), *saved, size).done());
    QCOMPARE(size, (PictureSize{129, 114}));
    QCOMPARE(saved->Slots[2].Word, window.session.state().Slots[2].Word);
    QCOMPARE(FromCp1251(saved->EnteredLetters[Cell(3, 2)]), QStringLiteral("У"));
  }

  void f1ShowsTheSameHelpWindowWithTheChangesKept() {
    SolvingWindow window;
    QList<QWidget*> shown;
    QString textSecondTime;
    WhenModal<Form6>([&](Form6* help) {
      shown.append(help);
      help->findChild<QTextEdit*>("RichEdit1")->append(QStringLiteral("МОЯ ЗАМЕТКА"));
      help->close();
    });
    window.key(Qt::Key_F1);
    WhenModal<Form6>([&](Form6* help) {
      shown.append(help);
      textSecondTime = help->findChild<QTextEdit*>("RichEdit1")->toPlainText();
      help->close();
    });
    window.key(Qt::Key_F1);

    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], shown[1]);
    QCOMPARE(shown[0]->windowTitle(), QStringLiteral("ПОМОЩЬ"));
    QVERIFY(textSecondTime.startsWith(QStringLiteral("Дорогие любители кроссвордов!\n")));
    QVERIFY(textSecondTime.contains(QStringLiteral("\nF9 - Подсказка по текущему слову \n")));
    QVERIFY(textSecondTime.contains(QStringLiteral("МОЯ ЗАМЕТКА")));
  }

  void f2PrintsWithTheBannerShown() {
    bool bannerShown = false;
    PageContent printed;
    SolvingWindow* current = nullptr;
    SolvingWindow window(SessionOptions{.printPage = [&](const PageContent& page) {
      bannerShown = current->banner.isVisible();
      printed = page;
      return PrintResult{PrintStatus::Printed, {}};
    }});
    current = &window;
    window.select(1);
    window.key(Qt::Key_F2);
    QVERIFY(bannerShown);
    QVERIFY(!window.banner.isVisible());
    // The crossword as shown, with the selected word, then both clue lists.
    QCOMPARE(printed.state, &window.session.state());
    QCOMPARE(printed.selectedSlot, 1);
    QVERIFY(printed.enteredLetters);
    QCOMPARE(int(printed.printList.size()), 3 + 5);
    QCOMPARE(FromCp1251(printed.printList.front()), QStringLiteral("По горизонтали:"));
  }

  void aFailedPrintOffersThePageAsPdf() {
    SolvingWindow window(SessionOptions{.printPage = [](const PageContent&) {
      return PrintResult{PrintStatus::NoPrinter, QStringLiteral("Принтер не найден.")};
    }});
    const QString pdf = window.data.path() + QStringLiteral("/страница.pdf");
    QString question;
    QStringList buttons;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      // Qt's own buttons speak Russian too.
      buttons = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
      box->button(QMessageBox::Yes)->click();
    });
    bool russianView = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      russianView = qobject_cast<RussianFileViewModel*>(dialog->proxyModel()) != nullptr;
      ChooseFile(dialog, pdf);
    });
    window.key(Qt::Key_F2);

    QVERIFY(question.startsWith(QStringLiteral("Принтер не найден.")));
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
    QVERIFY(russianView);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
  }

  void aLetterTypedInTheMiddleStaysThere() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("абв"));
    window.key(Qt::Key_Left);
    window.key(Qt::Key_Left);
    TypeText(&window.grid(), QStringLiteral("г"));
    QLineEdit* editor = window.grid().editor();
    QVERIFY(editor);
    QCOMPARE(window.grid().answer(0), QStringLiteral("АГБВ"));
    QCOMPARE(editor->cursorPosition(), 2);
    QVERIFY(!editor->hasSelectedText());
    window.key(Qt::Key_Backspace);
    QCOMPARE(window.grid().answer(0), QStringLiteral("АБВ"));
    QCOMPARE(editor->cursorPosition(), 1);
    // A blank typed at the front is trimmed and the caret moves with the text.
    window.key(Qt::Key_Home);
    TypeText(&window.grid(), QStringLiteral(" "));
    QCOMPARE(window.grid().answer(0), QStringLiteral("АБВ"));
    QCOMPARE(editor->cursorPosition(), 0);
  }

  void editingGoesOnAfterACommand_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F1 help") << int(Qt::Key_F1);
    QTest::newRow("F2 print") << int(Qt::Key_F2);
    QTest::newRow("F5 save, cancelled") << int(Qt::Key_F5);
  }

  void editingGoesOnAfterACommand() {
    QFETCH(int, key);
    SolvingWindow window(SessionOptions{.printPage = [](const PageContent&) {
      return PrintResult{PrintStatus::Printed, {}};
    }});
    TypeText(&window.grid(), QStringLiteral("агб"));
    window.key(Qt::Key_Left);
    WhenModal<Form6>([](Form6* help) { help->close(); });
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    window.key(Qt::Key(key));
    QTRY_VERIFY(window.grid().editor());
    QCOMPARE(window.grid().editor()->cursorPosition(), 2);
    QVERIFY(!window.grid().editor()->hasSelectedText());
    TypeText(&window.grid(), QStringLiteral("д"));
    QCOMPARE(window.grid().answer(0), QStringLiteral("АГДБ"));
    for (int i = 0; i < 3; ++i) QCOMPARE(window.entered(kWordCells[0][i]), QString(QStringLiteral("АГД")[i]));
  }

  void layoutFitsTheScreen_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<bool>("designed");  // the designed size stands
    // 809 × 709 is the largest picture, a crossword over the whole 20 × 20 grid.
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
      const QByteArray name = QByteArray::number(screen.width()) + "x" + QByteArray::number(screen.height());
      QTest::newRow(name + " small") << QSize(129, 114) << screen << true;
      QTest::newRow(name + " largest") << QSize(809, 709) << screen << (screen.height() >= 1024);
    }
    QTest::newRow("800x600 wide") << QSize(809, 300) << QSize(800, 600) << false;
  }

  void layoutFitsTheScreen() {
    QFETCH(QSize, picture);
    QFETCH(QSize, available);
    QFETCH(bool, designed);
    const QSize frame(8, 30);
    const SolvingWindowLayout layout = LayOutSolvingWindow(picture, available, frame);
    QVERIFY(layout.client.width() + frame.width() <= available.width());
    QVERIFY(layout.client.height() + frame.height() <= available.height());
    const QRect client(QPoint(0, 0), layout.client);
    QVERIFY(client.contains(layout.picture) && client.contains(layout.grid) && client.contains(layout.panel));
    QCOMPARE(layout.picture.topLeft(), QPoint(0, 0));
    QVERIFY(!layout.picture.intersects(layout.grid) && !layout.picture.intersects(layout.panel));
    QVERIFY(!layout.grid.intersects(layout.panel));
    QCOMPARE(layout.grid.height(), layout.picture.height());
    QCOMPARE(layout.panel.height(), kSolvingPanelHeight);
    if (designed) {
      QCOMPARE(layout.pictureScale, 1.0);
      QCOMPARE(layout.picture.size(), picture);
      // The designed rule: outer size = grid + picture + 30 by picture + clue box + 40.
      QCOMPARE(layout.client + kDesignedFrame, QSize(241 + picture.width() + 30, picture.height() + 132 + 40));
    } else {
      QVERIFY(layout.pictureScale < 1.0);
      QCOMPARE(layout.picture.width(), int(std::ceil(picture.width() * layout.pictureScale)));
      // As large as fits: a little larger would not.
      const SolvingWindowLayout roomier = LayOutSolvingWindow(picture, available + QSize(60, 60), frame);
      QVERIFY(roomier.pictureScale > layout.pictureScale);
    }
  }

  void aLargeCrosswordIsDrawnSmallerToFitTheScreen() {
    // Words across the whole grid: the largest picture, 809 × 709.
    auto large = MakeCrossword({{"АБВГДЕЖЗИ", 0, 0, true, "а"}, {"АБВГДЕЖЗИ", 0, 0, false, "б"},
                                {"АБВГДЕЖЗИ", 11, 19, true, "в"}, {"АБВГДЕЖЗИ", 19, 11, false, "г"}});
    SolvingWindow window({}, std::move(large));
    QCOMPARE(window.form.pictureSize(), (PictureSize{809, 709}));
    const QRect available = window.form.screen()->availableGeometry();
    QVERIFY(window.form.pictureScale() < 1.0);
    QVERIFY(available.contains(QRect(window.form.pos(), window.form.size() + kDesignedFrame)));
    // Drawn at the smaller size, not shrunk: the pixmap has as many pixels as it shows.
    const QImage picture = window.picture();
    const QSize shown = window.form.findChild<QLabel*>("Image1")->size();
    QCOMPARE(picture.size(), shown * picture.devicePixelRatio());
    QCOMPARE(shown.width(), int(std::ceil(809 * window.form.pictureScale())));
    QCOMPARE(window.grid().geometry().height(), shown.height());
    QVERIFY(window.form.rect().contains(window.form.findChild<QWidget*>("Panel1")->geometry()));
  }

  void columnWidthsKeepTheMarkInView_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("answer");
    // A grid of 241 × 480 with a 1-pixel frame: 239 × 478 inside, scroll bar 16.
    QTest::newRow("rows fit") << 19 << 180;
    QTest::newRow("one row too many") << 20 << 239 - 16 - 30 - 20;
    QTest::newRow("many rows") << 99 << 239 - 16 - 30 - 20;
  }

  void columnWidthsKeepTheMarkInView() {
    QFETCH(int, rows);
    QFETCH(int, answer);
    const std::array<int, 3> widths = FitColumnWidths({30, 180, 20}, QSize(239, 478), rows, 24, 16);
    QCOMPARE(widths, (std::array<int, 3>{30, answer, 20}));
  }

  void theMarkColumnIsNeverHiddenByTheScrollBar() {
    // Twenty short words in a flat picture: the rows do not fit beside it.
    std::vector<PlacedWord> words;
    for (int i = 0; i < 10; ++i) {
      words.push_back({"КОТ", 2 * i, 0, false, "зверь"});
      words.push_back({"КОТ", 2 * i, 4, false, "зверь"});
    }
    SolvingWindow window({}, MakeCrossword(words));
    AnswerGrid& grid = window.grid();
    QCOMPARE(grid.rowCount(), 20);
    QVERIFY(grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    const int used = grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2);
    QVERIFY2(used <= grid.viewport()->width(), qPrintable(QString("%1 > %2").arg(used).arg(grid.viewport()->width())));
    QCOMPARE(grid.columnWidth(2), 20);
  }

  void closingKeepsTheCrosswordAsTheLastOne() {
    SolvingWindow window;
    TypeText(&window.grid(), QStringLiteral("ж"));
    QSignalSpy closed(&window.form, &Form4::solvingWindowClosed);
    QTest::keyClick(window.grid().editor(), Qt::Key_Escape);
    QTest::keyClick(&window.grid(), Qt::Key_Escape);
    QVERIFY(window.form.isVisible());
    window.form.close();
    QVERIFY(!window.form.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.front().front().toString(), QString());
    auto last = std::make_unique<CrosswordState>();
    PictureSize size;
    QVERIFY(ReadCrosswordFile(LastCrosswordPath(), *last, size).done());
    QCOMPARE(last->SlotCount, 3);
    QCOMPARE(FromCp1251(last->EnteredLetters[Cell(2, 2)]), QStringLiteral("Ж"));
  }

  void aLastCrosswordThatCannotBeSavedIsReportedAndTheWindowStillCloses() {
    SolvingWindow window;
    // A folder where the file should be: the save must fail.
    QVERIFY(QDir().mkpath(FromFilePath(LastCrosswordPath())));
    QSignalSpy closed(&window.form, &Form4::solvingWindowClosed);
    window.form.close();
    QVERIFY(!window.form.isVisible());
    QCOMPARE(closed.count(), 1);
    QVERIFY(closed.front().front().toString().contains(QStringLiteral("temp.crs")));
  }
};

QTEST_MAIN(SolvingWindowTest)
#include "solving_window_test.moc"
