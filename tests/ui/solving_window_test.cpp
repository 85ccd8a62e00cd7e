// The solving window on a three-word crossword: both clue lists in view,
// choosing words, typing into squares that the crossing words share, the
// marks, the hint, saving, help, printing and closing.
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <optional>

#include "core/cp1251.h"
#include "core/solving.h"
#include "tests/support/crossword_fixture.h"
#include "persistence/crossword_file.h"
#include "persistence/last_crossword.h"
#include "render/page_painter.h"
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

// Index of a square in EnteredLetters, stored column by column with 20 squares per column: Cell(3,
// 2) = 3 * 20 + 2 = 62, the У of ЖУК in the fixture crossword.
constexpr int Cell(int column, int row) { return column * 20 + row; }

// The picture is cropped to columns 2–4 and rows 2–4 with a 4-pixel margin.
QPoint CellCentre(int column, int row) { return {(column - 2) * 40 + 4 + 20, (row - 2) * 35 + 4 + 25}; }

// A window with its own data, opened on the fixture crossword: 1 ЖУК across,
// 2 ЖАР down from its Ж, 3 КОТ down from its К.
struct SolvingWindow {
  // Defaults give the three-word fixture with every square emptied on opening; typingCases passes
  // Keep so that letters it set beforehand survive the opening.
  explicit SolvingWindow(SessionOptions options = {}, std::unique_ptr<CrosswordState> crossword = ThreeWordCrossword(),
                         EnteredLettersOnOpening letters = EnteredLettersOnOpening::Clear)
      : session(std::move(options)) {
    // The crossword is put into the session before PrepareOpening, so the window is laid out from
    // these words and not from whatever state the session started with.
    session.state() = *crossword;
    form.PrepareOpening(QStringLiteral("КРОССВОРД"), letters);
    form.show();
  }

  // The grid, picture, memo and squares below are reached through the form, so every assertion
  // sees what the window shows rather than the test's own copy.
  AnswerGrid& grid() { return form.grid(); }
  QImage picture() { return form.findChild<QLabel*>("Image1")->pixmap().toImage(); }
  QPlainTextEdit* memo() { return form.findChild<QPlainTextEdit*>("Memo1"); }
  // Decodes the single CP1251 byte kept for that square; an empty square gives an empty QString,
  // which the tests compare against QString().
  QString entered(int cell) { return FromCp1251(session.state().EnteredLetters[cell]); }
  // A row's squares as they are shown, "_" for an empty one.
  QString squares(int slot) { return grid().squares(slot).replace(QLatin1Char(' '), QLatin1Char('_')); }
  // Only the fixture's three slots; typingCases gathers its five slots itself.
  QStringList allSquares() { return {squares(0), squares(1), squares(2)}; }
  QStringList allMarks() { return {grid().mark(0), grid().mark(1), grid().mark(2)}; }
  // Slots and grid rows differ because the headings take rows too: in the fixture, row 0 is the
  // across heading, slot 0 is row 1, the down heading is row 2, and slots 1 and 2 are rows 3 and
  // 4.
  QRect cellOf(int slot, int column) {
    return grid().visualRect(grid().model()->index(grid().rowOfSlot(slot), column));
  }
  // A click on the word's clue.
  void select(int slot) {
    // A click at the centre of the clue cell, the way a person picks a word without choosing a
    // particular square.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, cellOf(slot, kClueColumn).center());
  }
  void clickSquare(int slot, int position) {
    // squareRect gives the rectangle of one letter square inside the row, so the click picks both
    // the word and the caret position.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, grid().squareRect(slot, position).center());
  }
  // A key press and release; the commands of F-keys run from the event loop.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the grid itself, where focus stays while solving.
    QTest::keyClick(&grid(), key, modifiers);
    // Commands bound to F-keys are queued, so without processing events here the assertions would
    // run before the command had happened.
    QCoreApplication::processEvents();
  }
  // TypeText sends each character as key presses, so the letters go through the same key handling
  // that a person's typing does.
  void type(const QString& text) { TypeText(&grid(), text); }

  // data.path() is the folder where the save, PDF and overwrite tests write their files.
  PrivateDataFolder data;
  Session session;
  Form5 banner;
  Form6 help;
  // Members are constructed in declaration order, so session, banner and help already exist when
  // form takes references to them, and they are destroyed after it.
  Form4 form{session, banner, help};
};

}  // namespace

// Each private slot builds its own SolvingWindow, so no test depends on the letters, files or
// selection left behind by another.
class SolvingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before every test; the fonts fix the measured sizes, and the translations are what
  // let Qt's own buttons read «&Да» and «&Нет» later on.
  void initTestCase() {
    RegisterApplicationFonts();
    QVERIFY2(InstallQtTranslations(), "Qt's Russian translations (qt6-translations-l10n) are not installed");
  }

  // Checks the state the window opens in: every row listed, no letters or marks, the first word
  // chosen with the caret on its first square, and the layout with nothing scrolled out of sight.
  void opensOnWordOneWithEveryClueInView() {
    SolvingWindow window;
    AnswerGrid& grid = window.grid();
    // Both lists, each word with its number, clue and length, and empty squares.
    QStringList rows;
    // slotAtRow is negative for a heading row, which then contributes only its heading text; word
    // rows join number, clue and shown squares.
    for (int row = 0; row < grid.rowCount(); ++row) {
      const int slot = grid.slotAtRow(row);
      rows.append(slot < 0 ? grid.item(row, kNumberColumn)->text()
                           : grid.item(row, kNumberColumn)->text() + QLatin1Char(' ') + grid.clue(slot) +
                                 QLatin1Char(' ') + window.squares(slot));
    }
    QCOMPARE(rows, (QStringList{QStringLiteral("По горизонтали:"),
                                QStringLiteral("1 Насекомое с жёсткими крыльями (3 буквы) ___"),
                                QStringLiteral("По вертикали:"), QStringLiteral("2 Сильное тепло (3 буквы) ___"),
                                QStringLiteral("3 Домашний мурлыка (3 буквы) ___")}));
    // Marks appear only once a word is full, so a fresh crossword has none.
    QCOMPARE(window.allMarks(), (QStringList{QString(), QString(), QString()}));
    QCOMPARE(grid.currentSlot(), 0);
    QCOMPARE(grid.caret(), 0);
    // The memo shows only the current word's heading and clue, so it changes whenever another word
    // is chosen.
    QCOMPARE(window.memo()->toPlainText(),
             QStringLiteral("По горизонтали:\n\n1. Насекомое с жёсткими крыльями (3 буквы);"));
    // The picture of the words' box plus the frame; the lists beside it, every row in view.
    QCOMPARE(window.form.pictureSize(), (PictureSize{129, 114}));
    // On a high-DPI screen the pixmap holds devicePixelRatio times as many pixels as the 129 × 114
    // it takes on screen.
    QCOMPARE(window.picture().size(), QSize(129, 114) * window.picture().devicePixelRatio());
    // The lists begin to the right of the picture's width plus the fixed gap.
    QCOMPARE(grid.geometry().left(), 129 + kSolvingGridGap);
    // Every row is in view: no vertical scroll bar, and the mark cell of the last word, slot 2,
    // lies inside the viewport.
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    QVERIFY(grid.viewport()->rect().contains(window.cellOf(2, kMarkColumn)));
  }

  // A chosen word is highlighted both in the picture and in the number cell of its row, and the
  // arrow keys walk through words and squares.
  void clickingAClueSelectsItsWord() {
    SolvingWindow window;
    const QColor yellow(255, 255, 0);
    // Square (4, 3) is the О of КОТ; its centre is ((4 - 2) * 40 + 24, (3 - 2) * 35 + 29) = (104,
    // 64) in the cropped picture.
    QCOMPARE(PictureColour(window.picture(), CellCentre(4, 3).x(), CellCentre(4, 3).y()), QColor(Qt::white));
    window.select(2);
    QCOMPARE(window.grid().currentSlot(), 2);
    QCOMPARE(PictureColour(window.picture(), CellCentre(4, 3).x(), CellCentre(4, 3).y()), yellow);
    QCOMPARE(window.memo()->toPlainText(), QStringLiteral("По вертикали:\n\n3. Домашний мурлыка (3 буквы);"));
    // Samples a point 3 pixels in from the top right corner of a row's number cell in a fresh grab
    // of the viewport.
    const auto numberColour = [&](int slot) {
      const QRect cell = window.cellOf(slot, kNumberColumn);
      return window.grid().viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(cell.width() - 3, 3));
    };
    // QTRY_COMPARE keeps retrying, because the row's highlight may be painted only after a later
    // repaint.
    QTRY_COMPARE(numberColour(2), yellow);
    QVERIFY(numberColour(0) != yellow);
    // A click on a heading chooses nothing; on a square, that square for the next letter.
    const int headingRow = window.grid().rowOfSlot(1) - 1;
    QTest::mouseClick(window.grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      window.grid().visualRect(window.grid().model()->index(headingRow, 0)).center());
    QCOMPARE(window.grid().currentSlot(), 2);
    // Square 2 of slot 1 is the Р of ЖАР; the click makes ЖАР current with its caret there, so the
    // letter lands in the third square.
    window.clickSquare(1, 2);
    QCOMPARE(window.grid().currentSlot(), 1);
    QCOMPARE(window.grid().caret(), 2);
    window.type(QStringLiteral("р"));
    QCOMPARE(window.squares(1), QStringLiteral("__Р"));
    // The arrows go from word to word in the lists' order, and along the squares.
    window.key(Qt::Key_Up);
    QCOMPARE(window.grid().currentSlot(), 0);
    window.key(Qt::Key_Up);
    QCOMPARE(window.grid().currentSlot(), 0);
    // Down twice walks from slot 0 past slot 1 to slot 2, the last word.
    window.key(Qt::Key_Down);
    window.key(Qt::Key_Down);
    QCOMPARE(window.grid().currentSlot(), 2);
    // Right moves the caret one square along the current word, from 0 to 1.
    window.key(Qt::Key_Right);
    QCOMPARE(window.grid().caret(), 1);
  }

  // Each row gives the keys typed into the first word and the squares and mark expected
  // afterwards.
  void typedKeysFillTheSquares_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("squares");  // word 1, ЖУК
    QTest::addColumn<QString>("mark");
    QTest::newRow("small letters") << "жук" << "ЖУК" << "+";
    // On the standard Russian keyboard layout the keys ';', 'e' and 'r' carry Ж, У and К, so text
    // typed with the Latin layout still gives the word.
    QTest::newRow("Latin keys of the same letters") << ";er" << "ЖУК" << "+";
    QTest::newRow("Latin capitals") << ":ER" << "ЖУК" << "+";
    QTest::newRow("digits and blanks ignored") << "ж1у к" << "ЖУК" << "+";
    // Letters past the last square are dropped rather than spilling into another word.
    QTest::newRow("no more letters than squares") << "жукжир" << "ЖУК" << "+";
    // A full but wrong word gets «?»; «+» is given only when every letter matches the answer.
    QTest::newRow("wrong word") << "жир" << "ЖИР" << "?";
    // While any square is empty the mark stays empty, whatever letters are already there.
    QTest::newRow("a square empty: no mark") << "жу" << "ЖУ_" << "";
  }

  // Besides the shown squares, checks the letters kept in the crossword state and that the picture
  // changed.
  void typedKeysFillTheSquares() {
    QFETCH(QString, typed);
    QFETCH(QString, squares);
    QFETCH(QString, mark);
    SolvingWindow window;
    const QImage before = window.picture();
    window.type(typed);
    QCOMPARE(window.squares(0), squares);
    QCOMPARE(window.grid().mark(0), mark);
    // ЖУК sits in row 2, columns 2 to 4; an '_' in the expected squares means that square's stored
    // letter is empty.
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(window.entered(Cell(2 + i, 2)), squares[i] == QLatin1Char('_') ? QString() : QString(squares[i]));
    }
    // Only the pixels are compared: any typed letter should change the picture.
    QVERIFY(window.picture() != before);
  }

  // A person types the whole answer from its first letter, or only the
  // letters still missing; both give the word, and the crossing words keep
  // their letters. Actions: "@N" chooses word N+1 by its clue, "#N.P" clicks
  // square P of it, "<" is Backspace, anything else is typed.
  void typingCases_data() {
    // Each space-separated "slot:letters" part fills that word from its first square before the
    // window opens.
    QTest::addColumn<QString>("given");  // slot:letters put in before opening
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("squares");  // every word's squares afterwards
    // The five words meet at three squares: the last Т of КОНТИНЕНТ is the first of ТАЛИСМАН at
    // (8, 0), and the А and Н of УЖАСНО are the middle letters of ДАР at (2, 10) and ОНА at (4,
    // 10).
    QTest::newRow("whole word over a crossing letter")
        << "0:КОНТИНЕНТ" << "@1талисман" << "КОНТИНЕНТ ТАЛИСМАН ______ ___ ___";
    // Typing «а» on the Т that КОНТИНЕНТ gave differs from it, so the caret steps over the Т and
    // the rest fills the empty squares.
    QTest::newRow("missing letters after a crossing letter")
        << "0:КОНТИНЕНТ" << "@1алисман" << "КОНТИНЕНТ ТАЛИСМАН ______ ___ ___";
    QTest::newRow("whole word over two middle letters")
        << "3:ДАР 4:ОНА" << "@2ужасно" << "_________ ________ УЖАСНО ДАР ОНА";
    QTest::newRow("missing letters around two middle letters")
        << "3:ДАР 4:ОНА" << "@2ужсо" << "_________ ________ УЖАСНО ДАР ОНА";
    QTest::newRow("Backspace takes back the last letter")
        << "0:КОНТИНЕНТ" << "@1талисмаг<н" << "КОНТИНЕНТ ТАЛИСМАН ______ ___ ___";
    // The caret starts on the Т, a letter, so Backspace empties that square; as it is shared,
    // КОНТИНЕНТ loses its last letter too.
    QTest::newRow("Backspace on a crossing letter empties it for both")
        << "0:КОНТИНЕНТ" << "@1<" << "КОНТИНЕН_ ________ ______ ___ ___";
    QTest::newRow("whole word over a wrong letter")
        << "1:ТАДИСМАН" << "@1талисман" << "________Т ТАЛИСМАН ______ ___ ___";
    QTest::newRow("a wrong letter clicked and overtyped")
        << "1:ТАДИСМАН" << "#1.2л" << "________Т ТАЛИСМАН ______ ___ ___";
    // Square 0 of ТАЛИСМАН holds the Б of the wrong КОНТИНЕНБ; overtyping it with т mends both
    // words at once.
    QTest::newRow("a wrong crossing letter clicked and overtyped")
        << "0:КОНТИНЕНБ" << "#1.0т" << "КОНТИНЕНТ Т_______ ______ ___ ___";
    // ДАР stops after three letters, and its А is the one УЖАСНО shows in its third square.
    QTest::newRow("no more letters than squares") << "" << "@3дарья" << "_________ ________ __А___ ДАР ___";
    // Typing УЖАСНО gives ДАР and ОНА their middle letters, which show in their middle squares.
    QTest::newRow("nothing given") << "" << "@2ужасно" << "_________ ________ УЖАСНО _А_ _Н_";
  }

  void typingCases() {
    QFETCH(QString, given);
    QFETCH(QString, actions);
    QFETCH(QString, squares);
    auto crossword = MakeCrossword({{"КОНТИНЕНТ", 0, 0, true, "Материк"},
                                    {"ТАЛИСМАН", 8, 0, false, "Вещица на удачу"},
                                    {"УЖАСНО", 0, 10, true, "Очень плохо"},
                                    {"ДАР", 2, 9, false, "Подарок"},
                                    {"ОНА", 4, 9, false, "Не он"}});
    // SkipEmptyParts makes an empty "given" put in no letters at all.
    for (const QString& part : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const int slot = part.section(QLatin1Char(':'), 0, 0).toInt();
      // CP1251 is one byte per Russian letter, so byte j is the letter for square j.
      const Bytes letters = ToCp1251(part.section(QLatin1Char(':'), 1));
      for (int j = 0; j < int(letters.size()); ++j) SetSquare(*crossword, slot, j, letters[size_t(j)]);
    }
    // Keep stops the opening from emptying the squares that were just set.
    SolvingWindow window({}, std::move(crossword), EnteredLettersOnOpening::Keep);
    // Actions are read one character at a time, so slot and square numbers can be single digits
    // only.
    for (int i = 0; i < actions.size(); ++i) {
      const QChar c = actions[i];
      if (c == QLatin1Char('@')) {
        window.select(actions[++i].digitValue());
      } else if (c == QLatin1Char('#')) {
        const int slot = actions[++i].digitValue();
        // Skips the '.' between the slot and the square number.
        ++i;  // the dot
        window.clickSquare(slot, actions[++i].digitValue());
      } else if (c == QLatin1Char('<')) {
        window.key(Qt::Key_Backspace);
      } else {
        window.type(QString(c));
      }
    }
    QStringList shown;
    // Reads all five slots, so the crossing words are checked as well as the one typed into.
    for (int slot = 0; slot < 5; ++slot) shown.append(window.squares(slot));
    QCOMPARE(shown.join(QLatin1Char(' ')), squares);
  }

  // Ё typed anywhere is kept as Е, both for the shown square and in the stored letters, so «ёлка»
  // matches the answer ЕЛКА.
  void yoIsTypedAsYe() {
    SolvingWindow window({}, MakeCrossword({{"ЕЛКА", 0, 0, true, "Новогоднее дерево"}, {"КОТ", 0, 5, true, "Зверь"}}));
    window.type(QStringLiteral("ёлка"));
    QCOMPARE(window.grid().squares(0), QStringLiteral("ЕЛКА"));
    QCOMPARE(window.grid().mark(0), QStringLiteral("+"));
    QCOMPARE(window.entered(Cell(0, 0)), QStringLiteral("Е"));
    // Home moves the caret back to the first square, where typing Ё over the Е leaves it
    // unchanged.
    window.key(Qt::Key_Home);
    window.type(QStringLiteral("Ё"));
    QCOMPARE(window.grid().squares(0), QStringLiteral("ЕЛКА"));
  }

  // Letters typed across show at once in the down words that share their squares.
  void typingAcrossFillsTheCrossingRows() {
    SolvingWindow window;
    window.type(QStringLiteral("жук"));
    QCOMPARE(window.allSquares(), (QStringList{"ЖУК", "Ж__", "К__"}));
    QCOMPARE(window.allMarks(), (QStringList{"+", "", ""}));
    // The crossing gave КОТ its К: the caret waits on the first square, and
    // the missing letters typed there go into the empty ones.
    window.select(2);
    // The caret waits on the first square even though that square already holds the К from ЖУК.
    QCOMPARE(window.grid().caret(), 0);
    // Typing «о» differs from the К, so it goes to the first empty square, and «т» to the next
    // one.
    window.type(QStringLiteral("от"));
    QCOMPARE(window.allSquares(), (QStringList{"ЖУК", "Ж__", "КОТ"}));
    QCOMPARE(window.allMarks(), (QStringList{"+", "", "+"}));
  }

  // Letters a crossing gave inside a word need not be typed again: once a
  // typed letter differs from one, the caret steps over them to the next
  // empty square; a full word is typed over.
  void typingStepsOverTheLettersCrossingsGave() {
    // ЛИСТОК shares its С with ОСА at (2, 1) and its О with КОТ at (4, 1).
    SolvingWindow window({}, MakeCrossword({{"ЛИСТОК", 0, 1, true, "Часть растения"},
                                            {"ОСА", 2, 0, false, "Насекомое"},
                                            {"КОТ", 4, 0, false, "Зверь"}}));
    window.select(1);
    window.type(QStringLiteral("оса"));
    window.select(2);
    window.type(QStringLiteral("рот"));  // wrong, so that the crossword stays unsolved
    window.select(0);
    // ЛИСТОК starts with only the С from ОСА and the О from «рот».
    QCOMPARE(window.squares(0), QStringLiteral("__С_О_"));
    // «л» and «и» fill squares 0 and 1; «т» differs from the С in square 2, so it steps to the
    // empty square 3, and «к» skips the О in square 4 to reach square 5.
    window.type(QStringLiteral("литк"));
    QCOMPARE(window.squares(0), QStringLiteral("ЛИСТОК"));
    QCOMPARE(window.grid().mark(0), QStringLiteral("+"));
    // A word with no empty square left is typed over square by square.
    window.key(Qt::Key_Home);
    window.type(QStringLiteral("лисп"));
    QCOMPARE(window.squares(0), QStringLiteral("ЛИСПОК"));
    QCOMPARE(window.grid().mark(0), QStringLiteral("?"));
  }

  // Changing a shared square re-checks both words that use it, turning a «+» into «?» on each.
  void overtypingASharedSquareMarksBothRowsAgain() {
    SolvingWindow window;
    window.type(QStringLiteral("жук"));
    window.select(2);
    window.type(QStringLiteral("от"));
    QCOMPARE(window.allMarks(), (QStringList{"+", "", "+"}));
    // Square 0 of КОТ is the К it shares with ЖУК.
    window.clickSquare(2, 0);
    window.type(QStringLiteral("л"));
    QCOMPARE(window.allSquares(), (QStringList{"ЖУЛ", "Ж__", "ЛОТ"}));
    QCOMPARE(window.allMarks(), (QStringList{"?", "", "?"}));
    // The stored letter at column 4, row 2 is the new Л, the square both words share.
    QCOMPARE(window.entered(Cell(4, 2)), QStringLiteral("Л"));
    window.select(0);
    // End puts the caret after the last square, so the «жук» typed there goes nowhere.
    window.key(Qt::Key_End);
    window.type(QStringLiteral("жук"));  // past the last square: nothing
    // Backspace then empties the last square, the shared Л, which clears it in both words and
    // removes both marks.
    window.key(Qt::Key_Backspace);
    QCOMPARE(window.allSquares(), (QStringList{"ЖУ_", "Ж__", "_ОТ"}));
    QCOMPARE(window.allMarks(), (QStringList{"", "", ""}));
  }

  // Backspace on an empty square steps back and empties the previous one; on a letter it empties
  // that letter; Delete empties the square under the caret and leaves the caret where it is.
  void backspaceAndDeleteEmptySquares() {
    SolvingWindow window;
    window.type(QStringLiteral("жу"));
    // After two letters the caret has moved to the empty third square.
    QCOMPARE(window.grid().caret(), 2);
    // On an empty square Backspace empties the one before it.
    window.key(Qt::Key_Backspace);
    QCOMPARE(window.squares(0), QStringLiteral("Ж__"));
    QCOMPARE(window.grid().caret(), 1);
    window.key(Qt::Key_Left);
    window.key(Qt::Key_Backspace);  // on a letter: that letter
    // The Ж emptied here is shared with ЖАР, so every row ends up empty.
    QCOMPARE(window.allSquares(), (QStringList{"___", "___", "___"}));
    QCOMPARE(window.grid().caret(), 0);
    window.type(QStringLiteral("жук"));
    window.key(Qt::Key_Home);
    window.key(Qt::Key_Right);
    // Home then Right puts the caret on square 1, the У, which Delete empties.
    window.key(Qt::Key_Delete);
    QCOMPARE(window.squares(0), QStringLiteral("Ж_К"));
    QCOMPARE(window.grid().caret(), 1);
    QCOMPARE(window.entered(Cell(3, 2)), QString());
  }

  // The «х» typed into ЖУК's first square is shared with ЖАР; F9 writes ЖАР over it, so ЖУК shows
  // the Ж again.
  void f9RevealsTheCurrentWordOverCrossingLetters() {
    SolvingWindow window;
    window.type(QStringLiteral("х"));
    window.select(1);
    window.key(Qt::Key_F9);
    QCOMPARE(window.allSquares(), (QStringList{"Ж__", "ЖАР", "___"}));
    QCOMPARE(window.allMarks(), (QStringList{"", "+", ""}));
    // Cell(2, 4) = 44 is the last square of ЖАР, stored as Р.
    QCOMPARE(window.entered(Cell(2, 4)), QStringLiteral("Р"));
  }

  // Shift+F5 saves; in the CRS format the file name without an extension gets «.crs» and appears
  // in the caption.
  void f5SavesAsCrsAndNamesTheFileInTheCaption() {
    SolvingWindow window;
    window.type(QStringLiteral("жу"));
    const QString chosen = window.data.path() + QStringLiteral("/мой");
    QString title;
    QStringList filters;
    bool russianView = false;
    // The handler is registered before the key press because the dialog is modal and blocks until
    // it is answered.
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      // Checks the dialog's proxy model type, which is the model that shows the file list in
      // Russian.
      russianView = qobject_cast<RussianFileViewModel*>(dialog->proxyModel()) != nullptr;
      ChooseFile(dialog, chosen);
    });
    window.key(Qt::Key_F5, Qt::ShiftModifier);

    QCOMPARE(title, QStringLiteral("Сохранение кроссворда в файле:"));
    QVERIFY(russianView);
    QCOMPARE(filters.size(), 3);
    QVERIFY(filters[0].startsWith(QStringLiteral("CRS файлы (*.CRS)")));
    QVERIFY(filters[1].startsWith(QStringLiteral("Кроссворд ipuz (*.ipuz)")));
    QVERIFY(filters[2].startsWith(QStringLiteral("Все файлы (*.*)")));
    // The caption shows the chosen name with «.crs» added, ahead of the crossword's title.
    QCOMPARE(window.form.windowTitle(), QStringLiteral("мой.crs — КРОССВОРД"));
    auto saved = std::make_unique<CrosswordState>();
    PictureSize size;
    // The file is read back from the name with «.crs» appended, proving that the extension was
    // added on saving.
    QVERIFY(ReadCrosswordFile(ToFilePath(chosen + QStringLiteral(".crs")), *saved, size).done());
    QCOMPARE(size, (PictureSize{129, 114}));
    QCOMPARE(saved->Slots[2].Word, window.session.state().Slots[2].Word);
    // Typing «жу» put У in square (3, 2), and it is saved with the rest of the crossword.
    QCOMPARE(FromCp1251(saved->EnteredLetters[Cell(3, 2)]), QStringLiteral("У"));
  }

  // An ipuz file is for other programs: the caption keeps its text, and an
  // existing file is replaced only when the person agrees.
  void f5SavesAsIpuzAndAsksBeforeReplacing() {
    SolvingWindow window;
    window.type(QStringLiteral("жу"));
    const QString chosen = window.data.path() + QStringLiteral("/для других.ipuz");
    const QString caption = window.form.windowTitle();
    // After «Нет» the dialog is left with Cancel, as a person would.
    const auto saveAnswering = [&](std::optional<QMessageBox::StandardButton> answer) {
      QString question;
      WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        if (answer) {
          WhenModal<QMessageBox>([&question, answer, dialog](QMessageBox* box) {
            question = box->text();
            box->button(*answer)->click();
            // After «Нет» the save dialog stays open, so it is rejected on the next event loop
            // turn, as a person pressing Cancel would.
            if (*answer == QMessageBox::No) QTimer::singleShot(0, dialog, &QFileDialog::reject);
          });
        }
        ChooseFile(dialog, chosen);
      });
      window.key(Qt::Key_F5, Qt::ShiftModifier);
      return question;
    };
    const auto typedInFile = [&] {
      auto saved = std::make_unique<CrosswordState>();
      PictureSize size;
      const FileResult read = ReadCrosswordFile(ToFilePath(chosen), *saved, size);
      // When reading fails, the message is returned in place of the letter, so a failing
      // comparison shows why.
      return read.done() ? FromCp1251(saved->EnteredLetters[Cell(3, 2)]) : QString::fromStdString(read.message);
    };

    saveAnswering(std::nullopt);
    QCOMPARE(window.form.windowTitle(), caption);
    // The first save wrote the file under its own name with no «.crs» added, and left the caption
    // unchanged.
    QVERIFY(QFile(chosen).open(QIODevice::ReadOnly));
    QCOMPARE(typedInFile(), QStringLiteral("У"));

    // The caret is on the empty third square, so Backspace empties the У before it; the saved file
    // can then show whether a later save replaced it.
    window.key(Qt::Key_Backspace);
    // With «Нет», the file still holds the earlier У.
    QVERIFY(saveAnswering(QMessageBox::No).contains(QStringLiteral("уже существует.\nЗаменить его?")));
    QCOMPARE(typedInFile(), QStringLiteral("У"));
    // With «Да», the file is replaced and holds the emptied square.
    saveAnswering(QMessageBox::Yes);
    QCOMPARE(typedInFile(), QString());
  }

  // Each F1 shows the same help window object, and text added to it the first time is still there
  // the second time.
  void f1ShowsTheSameHelpWindowWithTheChangesKept() {
    SolvingWindow window;
    QList<QWidget*> shown;
    QString textSecondTime;
    WhenModal<Form6>([&](Form6* help) {
      shown.append(help);
      // The note is appended to the help text before the window is closed, so the second opening
      // can show whether it was kept.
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
    // Both handlers received the same Form6, the help object the window was built with.
    QCOMPARE(shown[0], shown[1]);
    QCOMPARE(shown[0]->windowTitle(), QStringLiteral("ПОМОЩЬ"));
    QVERIFY(textSecondTime.startsWith(QStringLiteral("Дорогие любители кроссвордов!\n")));
    QVERIFY(textSecondTime.contains(QStringLiteral("\nF9 - Подсказка по текущему слову \n")));
    QVERIFY(textSecondTime.contains(QStringLiteral("МОЯ ЗАМЕТКА")));
    // It tells how to solve: where to type, the marks, the keys, Ё, own lists.
    for (const char* topic : {"клетк", "«+»", "«?»", "Стрелк", "F3", "F4", "Ctrl+P", "Ё", "латинск",
                              "Откуда брать слова"}) {
      // The topic is passed as the failure message, so a missing one is named in the output.
      QVERIFY2(textSecondTime.contains(QString::fromUtf8(topic)), topic);
    }
  }

  // F2 prints through the session's printPage, with the banner visible during printing and hidden
  // again afterwards.
  void f2PrintsWithTheBannerShown() {
    bool bannerShown = false;
    PageContent printed;
    // The printPage lambda is built before the window exists, so it reaches the banner through
    // this pointer, set as soon as construction is done.
    SolvingWindow* current = nullptr;
    SolvingWindow window(SessionOptions{.printPage = [&](const PageContent& page) {
      bannerShown = current->banner.isVisible();
      printed = page;
      // Reporting Printed stands for a print that went through, so no PDF offer should follow.
      return PrintResult{PrintStatus::Printed, {}};
    }});
    current = &window;
    window.select(1);
    window.key(Qt::Key_F2);
    QVERIFY(bannerShown);
    QVERIFY(!window.banner.isVisible());
    // The crossword as shown, with the selected word, then both clue lists.
    QCOMPARE(printed.state, &window.session.state());
    // The page carries the chosen word, slot 1, and the entered letters, as the screen shows them.
    QCOMPARE(printed.selectedSlot, 1);
    QVERIFY(printed.enteredLetters);
    QCOMPARE(printed.kind, PrintContent::Screen);
    QStringList headings;
    // Lays out the page as a printout on a standard page, so the headings can be read from the
    // first sheet.
    const PageModel page = LayOutPageModel(printed, PrintableArea(StandardPageLayout()));
    for (const PageText& text : page.sheets.front().texts) {
      if (text.role == PageTextRole::Heading) headings << text.text;
    }
    QCOMPARE(headings, QStringList({QStringLiteral("По горизонтали:"), QStringLiteral("По вертикали:")}));
  }

  // When printing reports no printer, its message opens a question offering a PDF, and «Да» leads
  // to a Russian save dialog.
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
    // A PDF file begins with the bytes «%PDF-».
    QVERIFY(file.read(5) == "%PDF-");
  }

  // Each command below opens a dialog, or prints, and returns to the grid.
  void typingGoesOnWhereItWasAfterACommand_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F1 help") << int(Qt::Key_F1);
    QTest::newRow("F2 print") << int(Qt::Key_F2);
    QTest::newRow("F5 save, cancelled") << int(Qt::Key_F5);
  }

  void typingGoesOnWhereItWasAfterACommand() {
    QFETCH(int, key);
    SolvingWindow window(SessionOptions{.printPage = [](const PageContent&) {
      return PrintResult{PrintStatus::Printed, {}};
    }});
    // «жк» fills squares 0 and 1, and Left puts the caret back on the К in square 1.
    window.type(QStringLiteral("жк"));
    window.key(Qt::Key_Left);
    // Handlers for help and the file dialog close them; F2 opens neither, as its printPage reports
    // success at once.
    WhenModal<Form6>([](Form6* help) { help->close(); });
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    window.key(Qt::Key(key));
    // Waits until no modal window is left before checking where the caret is.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window.grid().caret(), 1);
    window.type(QStringLiteral("у"));
    // The caret stayed on square 1, so «у» overtyped the К.
    QCOMPARE(window.squares(0), QStringLiteral("ЖУ_"));
  }

  // The clue memo cannot take focus and is read-only, so clicks and keys leave its text unchanged.
  void theClueTextCannotBeEdited() {
    SolvingWindow window;
    QPlainTextEdit* memo = window.memo();
    const QString clue = memo->toPlainText();
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    TypeText(memo, QStringLiteral("оъе1"));
    QCOMPARE(memo->toPlainText(), clue);
  }

  void layoutFitsTheScreen_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("list");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<bool>("whole");  // the picture at its own size, the list without scrolling
    // 809 × 709 is the largest picture, a crossword over the whole 20 × 20 grid;
    // 20 words with two-line clues make a list of about 700 × 20 pixels.
    const QSize smallList(470, 200), longList(470, 720);
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
      const QByteArray name = QByteArray::number(screen.width()) + "x" + QByteArray::number(screen.height());
      QTest::newRow(name + " small") << QSize(129, 114) << smallList << screen << true;
      // The largest picture with a long list fits unscaled only when the screen is at least 1024
      // pixels high, which among these screens is only 1920 × 1080.
      QTest::newRow(name + " largest") << QSize(809, 709) << longList << screen << (screen.height() >= 1024);
    }
    // An 809-pixel-wide picture cannot fit an 800-pixel screen, so it must be scaled down.
    QTest::newRow("800x600 wide") << QSize(809, 300) << smallList << QSize(800, 600) << false;
  }

  void layoutFitsTheScreen() {
    QFETCH(QSize, picture);
    QFETCH(QSize, list);
    QFETCH(QSize, available);
    QFETCH(bool, whole);
    // The frame's size is added to the client size, and the sum must fit the available area.
    const QSize frame(8, 30);
    const SolvingWindowLayout layout = LayOutSolvingWindow(picture, list, available, frame);
    QVERIFY(layout.client.width() + frame.width() <= available.width());
    QVERIFY(layout.client.height() + frame.height() <= available.height());
    const QRect client(QPoint(0, 0), layout.client);
    // The picture sits at the top left, and picture, grid and panel lie inside the client area and
    // do not overlap.
    QVERIFY(client.contains(layout.picture) && client.contains(layout.grid) && client.contains(layout.panel));
    QCOMPARE(layout.picture.topLeft(), QPoint(0, 0));
    QVERIFY(!layout.picture.intersects(layout.grid) && !layout.picture.intersects(layout.panel));
    QVERIFY(!layout.grid.intersects(layout.panel));
    QCOMPARE(layout.grid.width(), list.width());
    QVERIFY(layout.grid.height() >= layout.picture.height());
    QCOMPARE(layout.panel.height(), kSolvingPanelHeight);
    if (whole) {
      QCOMPARE(layout.pictureScale, 1.0);
      QCOMPARE(layout.picture.size(), picture);
      // Unscaled, the grid is as tall as the taller of the list and the picture.
      QCOMPARE(layout.grid.height(), std::max(list.height(), picture.height()));
    } else {
      QVERIFY(layout.pictureScale < 1.0);
      // A scaled picture's width is rounded up from the scaled width, e.g. 809 × 0.5 = 404.5 gives
      // 405.
      QCOMPARE(layout.picture.width(), int(std::ceil(picture.width() * layout.pictureScale)));
      // As large as fits: a little larger would not.
      const SolvingWindowLayout roomier = LayOutSolvingWindow(picture, list, available + QSize(60, 60), frame);
      QVERIFY(roomier.pictureScale > layout.pictureScale);
    }
  }

  // On a screen too small for its largest picture, the crossword is redrawn at a smaller size,
  // with lists and panel still inside the window.
  void aLargeCrosswordIsDrawnSmallerToFitTheScreen() {
    // Words across the whole grid: the largest picture, 809 × 709.
    auto large = MakeCrossword({{"АБВГДЕЖЗИ", 0, 0, true, "а"}, {"АБВГДЕЖЗИ", 0, 0, false, "б"},
                                {"АБВГДЕЖЗИ", 11, 19, true, "в"}, {"АБВГДЕЖЗИ", 19, 11, false, "г"}});
    // Words along the edges of the 20 × 20 grid: from (0, 0) across and down, and ending at column
    // 19 and at row 19.
    SolvingWindow window({}, std::move(large));
    QCOMPARE(window.form.pictureSize(), (PictureSize{809, 709}));
    const QRect available = window.form.screen()->availableGeometry();
    QVERIFY(window.form.pictureScale() < 1.0);
    // The window, with the frame kDesignedFrame added, lies inside the screen's available area.
    QVERIFY(available.contains(QRect(window.form.pos(), window.form.size() + kDesignedFrame)));
    // Drawn at the smaller size, not shrunk: the pixmap has as many pixels as it shows.
    const QImage picture = window.picture();
    const QSize shown = window.form.findChild<QLabel*>("Image1")->size();
    // The pixmap's pixel size matches the label's size times the device pixel ratio, so the
    // picture is drawn at that size and not scaled afterwards.
    QCOMPARE(picture.size(), shown * picture.devicePixelRatio());
    QCOMPARE(shown.width(), int(std::ceil(809 * window.form.pictureScale())));
    // The lists are at least as tall as the shown picture.
    QVERIFY(window.grid().geometry().height() >= shown.height());
    QVERIFY(window.form.rect().contains(window.form.findChild<QWidget*>("Panel1")->geometry()));
  }

  // The lists scroll vertically but never horizontally; choosing a word scrolls its row into view,
  // and reopening returns to the top.
  void aLongListScrollsTheCurrentWordIntoView() {
    // Twenty words in a flat picture: the list is higher than the room beside it.
    std::vector<PlacedWord> words;
    // Ten columns 0, 2, …, 18, each with КОТ starting at rows 0 and 4; none of the words cross,
    // and all are down.
    for (int i = 0; i < 10; ++i) {
      words.push_back({"КОТ", 2 * i, 0, false, "Домашний зверь, что ловит мышей и мурлычет у печки"});
      words.push_back({"КОТ", 2 * i, 4, false, "Домашний зверь, что ловит мышей и мурлычет у печки"});
    }
    SolvingWindow window({}, MakeCrossword(words));
    AnswerGrid& grid = window.grid();
    // Twenty word rows plus one heading, as there are no across words.
    QCOMPARE(grid.rowCount(), 20 + 1);
    QVERIFY(grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    // The clue column gives up its room: squares and marks are never cut off.
    QVERIFY(window.cellOf(0, kMarkColumn).right() < grid.viewport()->width());
    QVERIFY(!grid.viewport()->rect().contains(window.cellOf(19, kClueColumn)));
    grid.SelectSlot(19);
    // QTRY_VERIFY waits for the scrolling that choosing slot 19 sets off.
    QTRY_VERIFY(grid.viewport()->rect().contains(window.cellOf(19, kClueColumn)));
    // Opened again, the lists start at their top, heading included.
    window.form.PrepareOpening(QStringLiteral("КРОССВОРД"));
    QCOMPARE(grid.currentSlot(), 0);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
    // After a short wait the value is checked again, so a later scroll cannot have moved the lists
    // down.
    QTest::qWait(20);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
  }

  // Escape does not close the window; closing emits solvingWindowClosed with an empty message and
  // writes the crossword, typed letters included, to the last-crossword file.
  void closingKeepsTheCrosswordAsTheLastOne() {
    SolvingWindow window;
    window.type(QStringLiteral("ж"));
    QSignalSpy closed(&window.form, &Form4::solvingWindowClosed);
    window.key(Qt::Key_Escape);
    QVERIFY(window.form.isVisible());
    window.form.close();
    QVERIFY(!window.form.isVisible());
    QCOMPARE(closed.count(), 1);
    // The signal's first argument is the message text; it is empty when the last crossword was
    // saved.
    QCOMPARE(closed.front().front().toString(), QString());
    auto last = std::make_unique<CrosswordState>();
    PictureSize size;
    QVERIFY(ReadCrosswordFile(LastCrosswordPath(), *last, size).done());
    QCOMPARE(last->SlotCount, 3);
    // The Ж typed into the first square is in the last-crossword file.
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
    // The failure is reported in the signal's message, which names temp.crs, and the window closes
    // all the same.
    QVERIFY(closed.front().front().toString().contains(QStringLiteral("temp.crs")));
  }
};

// QTEST_MAIN supplies main; the .moc include that follows is needed because this Q_OBJECT class is
// declared in the .cpp file itself.
QTEST_MAIN(SolvingWindowTest)
#include "solving_window_test.moc"
