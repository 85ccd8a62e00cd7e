// Reopening crosswords from the main window: the last crossword and a saved
// one open under their captions with the letters they hold; a missing,
// refused or empty file keeps the main window and the crossword as they were.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "core/cp1251.h"
#include "persistence/crossword_file.h"
#include "persistence/last_crossword.h"
#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/file_dialogs.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/session.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

// Cells are numbered column by column, 20 to a column, so 2 * 20 + 2 = 42 is column 2, row 2;
// adding 20 moves one square to the right, adding 1 moves one square down.
constexpr int kFirstCell = 2 * 20 + 2;  // the Ж shared by words 1 and 2

// Every session here is built from this inline dictionary text, so each test starts from the same
// word list.
SessionOptions SmallDictionary() { return SessionOptions{.dictionaryText = std::string("\xCA\xCE\xD2 - x\r")}; }

// The fixture with a letter entered, as a solver would leave it.
std::unique_ptr<CrosswordState> SolvedFixture() {
  auto state = ThreeWordCrossword();
  // Only this one square is filled in; the other squares keep whatever ThreeWordCrossword left
  // there.
  state->EnteredLetters[kFirstCell] = Bytes(1, '\xC6');  // Ж
  return state;
}

// The fixture with word 1 (ЖУК, across) filled in and word 3 (КОТ, down
// from its К) begun: К, a blank, nothing.
std::unique_ptr<CrosswordState> HalfSolvedFixture() {
  auto state = SolvedFixture();
  state->EnteredLetters[kFirstCell + 20] = Bytes(1, '\xD3');  // У
  state->EnteredLetters[kFirstCell + 40] = Bytes(1, '\xCA');  // К
  // An explicit space is stored here and the square after it is left unset; the solving window
  // shows both as "_", as in "К__" below.
  state->EnteredLetters[kFirstCell + 41] = " ";
  return state;
}

// Holds what the solving window showed at the moment it opened, taken inside the modal handler
// because the window is gone by the time the click returns.
struct Opened {
  QString caption;
  bool mainHidden = false;
  // One string per slot, in slot order, with spaces turned into "_" so that empty squares can be
  // seen in a comparison.
  QStringList squares;  // per word, "_" for an empty square
  QStringList marks;
  // A copy of the session's entered letters, taken before `typed` changes them.
  std::vector<Bytes> letters;
};

// Answers the solving window when it opens: notes what it shows at once,
// types `typed` into word 1 and closes it.
void WhenSolvingWindowOpens(Opened& opened, Session& session, Form1& form, const QString& typed = {}) {
  // The handler must be queued before the click that opens the window, because the click does not
  // return until the modal window closes.
  WhenModal<Form4>([&opened, &session, &form, typed](Form4* solving) {
    opened.caption = solving->windowTitle();
    // The main window must already be hidden while the solving window is up; the tests check this
    // flag.
    opened.mainHidden = !form.isVisible();
    opened.letters = session.state().EnteredLetters;
    // The loop runs over the session's SlotCount, so the lists hold exactly one entry per word of
    // the opened crossword.
    for (int slot = 0; slot < session.state().SlotCount; ++slot) {
      opened.squares.append(solving->grid().squares(slot).replace(QLatin1Char(' '), QLatin1Char('_')));
      opened.marks.append(solving->grid().mark(slot));
    }
    // With an empty `typed`, nothing is entered and the crossword is closed exactly as it was
    // opened.
    TypeText(&solving->grid(), typed);
    // Closing returns control to the main window, and the tests then read back whatever the close
    // has saved.
    solving->close();
  });
}

// Answers the next open dialog with `path`; each out-pointer is optional and is filled only when
// it is given.
void ChooseInOpenDialog(const QString& path, QString* title = nullptr, bool* russianView = nullptr) {
  WhenModal<QFileDialog>([path, title, russianView](QFileDialog* dialog) {
    if (title) *title = dialog->windowTitle();
    // Records whether the dialog's proxy model is a RussianFileViewModel; any other proxy, or
    // none, gives false.
    if (russianView) *russianView = qobject_cast<RussianFileViewModel*>(dialog->proxyModel()) != nullptr;
    ChooseFile(dialog, path);
  });
}

}  // namespace

class ReopenTest : public QObject {
  Q_OBJECT

 private slots:
  // The fonts are registered once, before any window is built, so captions and grids draw with the
  // application's own fonts.
  void initTestCase() { RegisterApplicationFonts(); }

  // Round trip through the last-crossword file: it is written beforehand, opened with Button1,
  // overwritten by typing, closed, and then read back from disk.
  void lastCrosswordOpensWithItsLettersAndIsKeptAgainOnClosing() {
    PrivateDataFolder data;
    // The half-solved fixture is stored as the last crossword with picture size {129, 114}, before
    // the main window exists.
    QVERIFY(WriteCrosswordFile(LastCrosswordPath(), *HalfSolvedFixture(), {129, 114}).done());
    Session session(SmallDictionary());
    Form1 form(session);
    form.show();
    // Polls until Button3 is enabled, so the main window has finished what it does after being
    // shown before Button1 is checked.
    QTRY_VERIFY(form.findChild<QPushButton*>("Button3")->isEnabled());
    // This value must survive the trip through the solving window; Edit3 is expected to show "9"
    // afterwards.
    form.findChild<QSlider*>("TrackBar1")->setValue(9);
    auto* openLast = form.findChild<QPushButton*>("Button1");
    QVERIFY(openLast->isEnabled());

    Opened opened;
    // Typing "жар" over word 1 replaces the stored У and К, which shows that the file keeps the
    // typed letters and not the answer.
    WhenSolvingWindowOpens(opened, session, form, QStringLiteral("жар"));
    QTest::mouseClick(openLast, Qt::LeftButton);

    QCOMPARE(opened.caption,
             QStringLiteral("ПОСЛЕДНИЙ КРОССВОРД - 3 слов.       Печать - F2, сохранить - F5, подсказка - F9"));
    QVERIFY(opened.mainHidden);
    // The solver goes on where they stopped: every row shows its squares and mark at once.
    QCOMPARE(opened.squares, (QStringList{"ЖУК", "Ж__", "К__"}));
    // Only the complete word 1 gets "+"; the partly filled words 2 and 3 get no mark.
    QCOMPARE(opened.marks, (QStringList{"+", "", ""}));
    // The letters are loaded exactly as stored, the explicit space included.
    QCOMPARE(opened.letters, HalfSolvedFixture()->EnteredLetters);
    QVERIFY(form.isVisible());
    QCOMPARE(form.findChild<QLineEdit*>("Edit3")->text(), QStringLiteral("9"));
    // The file is read back into a fresh state so that only what is on disk is compared, not the
    // session's memory.
    auto kept = std::make_unique<CrosswordState>();
    PictureSize size;
    QVERIFY(ReadCrosswordFile(LastCrosswordPath(), *kept, size).done());
    // Word 1 across: the answer typed in the reopened window is what the file keeps.
    QCOMPARE(FromCp1251(kept->EnteredLetters[kFirstCell]), QStringLiteral("Ж"));
    // The У stored before opening has been replaced by the typed А.
    QCOMPARE(FromCp1251(kept->EnteredLetters[kFirstCell + 20]), QStringLiteral("А"));
    QCOMPARE(FromCp1251(kept->EnteredLetters[kFirstCell + 40]), QStringLiteral("Р"));
  }

  // Same check as above for a file chosen in the open dialog instead of the last crossword.
  void savedCrosswordOpensThroughTheDialog() {
    PrivateDataFolder data;
    // The Cyrillic file name exercises the conversion between QString and the file path in both
    // directions.
    const QString saved = data.path() + QStringLiteral("/сохранённый.crs");
    QVERIFY(WriteCrosswordFile(ToFilePath(saved), *HalfSolvedFixture(), {129, 114}).done());
    Session session(SmallDictionary());
    Form1 form(session);
    form.show();

    QString title;
    bool russianView = false;
    // Both modal handlers are queued before Button2 is clicked: first the dialog, then the solving
    // window it leads to.
    ChooseInOpenDialog(saved, &title, &russianView);
    Opened opened;
    WhenSolvingWindowOpens(opened, session, form);
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Загрузить сохраненный кроссворд:"));
    // The dialog must use a RussianFileViewModel as its proxy, not the default view.
    QVERIFY(russianView);
    // The caption names the file.
    QCOMPARE(opened.caption, QStringLiteral("сохранённый.crs — СОХРАНЕННЫЙ КРОССВОРД - 3 слов.       Печать - F2, "
                                            "сохранить - F5, подсказка - F9"));
    QCOMPARE(opened.squares, (QStringList{"ЖУК", "Ж__", "К__"}));
    QCOMPARE(opened.marks, (QStringList{"+", "", ""}));
    // The stored К at column 4, row 2 has reached the session's state, not just the display.
    QCOMPARE(FromCp1251(session.state().EnteredLetters[kFirstCell + 40]), QStringLiteral("К"));
    QVERIFY(form.isVisible());
    // No last crossword was written beforehand, so its existence here comes from opening and
    // closing the saved one.
    QVERIFY(LastCrosswordExists());
  }

  // A crossword from another program opens the same way, with its typed letters.
  void ipuzCrosswordOpensThroughTheDialog() {
    // The same fixture, written in the ipuz format, must open through the same button and show the
    // same grid.
    PrivateDataFolder data;
    const QString saved = data.path() + QStringLiteral("/из другой программы.ipuz");
    QVERIFY(WriteIpuzFile(ToFilePath(saved), *HalfSolvedFixture()).done());
    Session session(SmallDictionary());
    Form1 form(session);
    form.show();

    ChooseInOpenDialog(saved);
    Opened opened;
    WhenSolvingWindowOpens(opened, session, form);
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    // The caption names the file, as for a crossword file.
    QCOMPARE(opened.caption, QStringLiteral("из другой программы.ipuz — СОХРАНЕННЫЙ КРОССВОРД - 3 слов.       "
                                            "Печать - F2, сохранить - F5, подсказка - F9"));
    QCOMPARE(opened.squares, (QStringList{"ЖУК", "Ж__", "К__"}));
    QCOMPARE(opened.marks, (QStringList{"+", "", ""}));
  }

  // Another program's title comes in as the crossword's own: it leads the caption.
  void anIpuzTitleLeadsTheCaption() {
    PrivateDataFolder data;
    const QString saved = data.path() + QStringLiteral("/жуки.ipuz");
    auto titled = HalfSolvedFixture();
    // The title is converted to the state's single-byte encoding, because the crossword stores its
    // text that way.
    titled->Title = Utf8ToCp1251("Жуки и киты");
    QVERIFY(WriteIpuzFile(ToFilePath(saved), *titled).done());
    Session session(SmallDictionary());
    Form1 form(session);
    form.show();

    ChooseInOpenDialog(saved);
    Opened opened;
    WhenSolvingWindowOpens(opened, session, form);
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    // Only the start of the caption is compared; the full caption is printed if the check fails.
    QVERIFY2(opened.caption.startsWith(QStringLiteral("жуки.ipuz — Жуки и киты — СОХРАНЕННЫЙ КРОССВОРД - 3 слов.")),
             qPrintable(opened.caption));
  }

  // With an empty session, a failed open must leave no crossword behind: SlotCount stays 0.
  void aMissingFileWithNoCrosswordYetIsReported() {
    PrivateDataFolder data;
    Session session(SmallDictionary());
    Form1 form(session);
    form.show();
    ChooseInOpenDialog(data.path() + QStringLiteral("/нет такого.crs"));
    QString message;
    // The message box is accepted at once so that the click returns; its text is kept for the
    // checks.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    QVERIFY(message.contains(QStringLiteral("не существует")));
    QVERIFY(form.isVisible());
    QVERIFY(!form.solvingWindow().isVisible());
    QCOMPARE(session.state().SlotCount, 0);
  }

  // The session already holds a crossword; a missing file must neither replace it nor open it
  // again.
  void aMissingFileNeverReopensTheCrosswordInMemory() {
    PrivateDataFolder data;
    Session session(SmallDictionary());
    Form1 form(session);
    session.state() = *SolvedFixture();
    form.show();
    const QString missing = data.path() + QStringLiteral("/нет такого.crs");
    ChooseInOpenDialog(missing);
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    // The whole message is compared, with the full path inserted between the quotes.
    QCOMPARE(message, QStringLiteral("Файл кроссворда «%1» не существует.").arg(missing));
    QVERIFY(form.isVisible());
    QVERIFY(!form.solvingWindow().isVisible());
    QCOMPARE(session.state().SlotCount, 3);
    // Letters entered before the failed open are still in memory, untouched.
    QCOMPARE(session.state().EnteredLetters, SolvedFixture()->EnteredLetters);
  }

  // A file with no word is read but never opened; its grid size of 2 must
  // not stay behind for the next run.
  void aFileWithNoWordChangesNothing() {
    PrivateDataFolder data;
    const QString empty = data.path() + QStringLiteral("/пустой.crs");
    {
      QFile file(empty);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The third line sets the grid size to 2, and the file holds no word.
      file.write("601\r\n480\r\n2\r\n0\r\n");
    }
    Session session(SmallDictionary());
    Form1 form(session);
    session.state() = *ThreeWordCrossword();
    form.show();
    ChooseInOpenDialog(empty);
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    QVERIFY(message.contains(QStringLiteral("пустой.crs")));
    QVERIFY(!form.solvingWindow().isVisible());
    // The fixture's grid size of 20 stays; the 2 read from the file must not leak into the state.
    QCOMPARE(session.state().GridSize, 20);
    QCOMPARE(session.state().SlotCount, 3);
  }

  void aRefusedFileChangesNothing() {
    PrivateDataFolder data;
    const QString refused = data.path() + QStringLiteral("/чужой.crs");
    {
      QFile file(refused);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The third line is the grid size; with 99 the file is refused outright.
      file.write("601\r\n480\r\n99\r\n3\r\n");  // a grid larger than any stored crossword
    }
    Session session(SmallDictionary());
    Form1 form(session);
    session.state() = *ThreeWordCrossword();
    form.show();
    ChooseInOpenDialog(refused);
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    QVERIFY(message.contains(QStringLiteral("чужой.crs")));
    QVERIFY(form.isVisible());
    QVERIFY(!form.solvingWindow().isVisible());
    QCOMPARE(session.state().GridSize, 20);
    QCOMPARE(session.state().SlotCount, 3);
    // Beyond the counts, the first word itself is unchanged, so nothing from the refused file was
    // merged in.
    QCOMPARE(session.state().Slots[0].Word, ThreeWordCrossword()->Slots[0].Word);
  }

  // A folder created in the last crossword's place makes it impossible to write; the failure must
  // be reported only after the main window is back.
  void aLastCrosswordThatCannotBeKeptIsReportedAfterTheMainWindowIsBack() {
    PrivateDataFolder data;
    const QString saved = data.path() + QStringLiteral("/сохранённый.crs");
    QVERIFY(WriteCrosswordFile(ToFilePath(saved), *SolvedFixture(), {129, 114}).done());
    // mkpath makes a directory at the file's path, so any later write to that path fails.
    QVERIFY(QDir().mkpath(FromFilePath(LastCrosswordPath())));  // a folder in the file's place
    Session session(SmallDictionary());
    Form1 form(session);
    form.show();

    ChooseInOpenDialog(saved);
    Opened opened;
    WhenSolvingWindowOpens(opened, session, form);
    QString message;
    bool mainShownWithMessage = false;
    // This handler is queued after the solving window's handler, and it checks that the main
    // window is already visible when the message appears.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      mainShownWithMessage = form.isVisible();
      box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);

    // A non-empty caption shows that the solving window did open before the save failed.
    QVERIFY(!opened.caption.isEmpty());
    // The report names temp.crs, the file that could not be written.
    QVERIFY(message.contains(QStringLiteral("temp.crs")));
    QVERIFY(mainShownWithMessage);
    QVERIFY(form.isVisible());
    QVERIFY(!form.solvingWindow().isVisible());
  }
};

QTEST_MAIN(ReopenTest)
#include "reopen_test.moc"
