// The windows on a small screen: run once per screen size (ctest gives the
// offscreen platform a screen of 1024 × 768 or 1366 × 768). The main window
// opens centred and whole; the solving window, title bar included, fits
// whole with the largest crosswords, its lists beside the picture showing the
// current word.
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <set>

#include "core/run_control.h"
#include "core/themed_placement.h"
#include "core/word_list.h"
#include "tests/support/crossword_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/session.h"
#include "ui/solving_layout.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

// The window with the frame it is planned with: what must lie on the screen.
QRect OuterRect(const QWidget& window) { return QRect(window.pos(), window.size() + kDesignedFrame); }

// A 20-word crossword over the whole grid with long clues: the largest picture and list.
std::unique_ptr<CrosswordState> LargestCrossword() {
  // The clue is long enough to wrap, so every list row is several lines high.
  const std::string clue = "Длинный вопрос, который займёт в списке не одну строку, а две или три";
  // Four nine-letter words along the edges, two from (0, 0) and two ending at 19 on a 20-square
  // grid, stretch the picture to the full grid.
  std::vector<PlacedWord> words = {{"АБВГДЕЖЗИ", 0, 0, true, clue}, {"АБВГДЕЖЗИ", 0, 0, false, clue},
                                   {"АБВГДЕЖЗИ", 11, 19, true, clue}, {"АБВГДЕЖЗИ", 19, 11, false, clue}};
  // Sixteen three-letter down words at first coordinates 2 to 17, their second coordinate
  // alternating 2 and 7 (i = 0 gives 2, i = 1 gives 7), bring the count to 20.
  for (int i = 0; i < 16; ++i) words.push_back({"КОТ", 2 + i, 2 + (i % 2) * 5, false, clue});
  return MakeCrossword(words);
}

// Sixty made-up words of 4 to 9 letters with long clues, for a themed crossword.
std::unique_ptr<Dictionary> SixtyWords() {
  const std::string letters[] = {"К", "О", "Т", "Р", "А", "С", "Н", "Л", "И"};
  std::string text;
  // The fixed seed drives a linear congruential generator, so the same sixty words come out on
  // every run.
  uint32_t seed = 12345;
  std::set<std::string> words;
  while (words.size() < 60) {
    std::string word;
    // The length cycles with the number of words found so far: 4 + size % 6 gives 4 to 9 letters.
    for (int i = 0, length = 4 + static_cast<int>(words.size()) % 6; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      // Bits 16 and up of the seed pick one of the nine letters.
      word += letters[(seed >> 16) % 9];
    }
    // Duplicates are rejected by the set and the loop simply draws again, so the text ends up with
    // exactly 60 distinct "word - clue" lines.
    if (words.insert(word).second) text += word + " - Длинный вопрос к слову, который займёт в списке две строки\n";
  }
  auto dictionary = std::make_unique<Dictionary>();
  LoadWordListDictionary(*dictionary, ReadWordList(text));
  return dictionary;
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterApplicationFonts();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Logs the screen size so that each run's output shows which of the screen sizes it tested.
    qInfo("screen %dx%d", screen.width(), screen.height());
  }

  void theMainWindowOpensCentredAndWhole() {
    PrivateDataFolder data;
    Session session(SessionOptions{.dictionaryText = std::string("\xCA\xCE\xD2 - x\r")});
    Form1 form(session);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    // The window plus its planned frame must lie on the available area; the position and size are
    // printed if it does not.
    QVERIFY2(available.contains(OuterRect(form)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(form.x())
                                                                 .arg(form.y())
                                                                 .arg(form.width())
                                                                 .arg(form.height())));
    const QPoint offCentre = OuterRect(form).center() - available.center();
    // Centred to within one pixel, which allows for halving an odd difference.
    QVERIFY(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1);
    // These controls must also lie on the screen in their own global coordinates, not only inside
    // the window.
    for (const char* name : {"TrackBar1", "Button2", "Button5"}) {
      const QWidget* control = form.findChild<QWidget*>(name);
      QVERIFY2(available.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())), name);
    }
  }

  void theSolvingWindowFitsWhole_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("largest picture, long clues") << 0;
    QTest::newRow("twenty words from the dictionary") << 1;
    // Row 2 puts the most words on the largest grid, which gives the longest list.
    QTest::newRow("sixty themed words on 31 x 31") << 2;
  }

  void theSolvingWindowFitsWhole() {
    QFETCH(int, kind);
    PrivateDataFolder data;
    Session session;
    if (kind == 1) {
      // Row 1 uses the session's own dictionary, loaded for real, and generates 20 words from seed
      // 20.
      QVERIFY(session.LoadDictionary().status == DictionaryLoadStatus::Loaded);
      const GenerationResult result = RunGeneration(session.state(), session.wordIndex(), session.random(), 20u,
                                                    [] { return 20; }, GenerationHooks{});
      QVERIFY(result.status == GenerationStatus::Finished);
    } else if (kind == 2) {
      const auto dictionary = SixtyWords();
      const ThemedOutcome outcome = RunThemedPlacement(session.state(), *dictionary, session.random(), 1, 60,
                                                       GenerationHooks{}, 0.05, {kMaxGridSize, kMaxGridSize});
      QVERIFY(outcome.result.status == GenerationStatus::Finished);
      QCOMPARE(session.state().GridSize, kMaxGridSize);
      // At least 50 of the 60 words must be placed, so the list is long enough for the test to
      // mean something.
      QVERIFY(session.state().SlotCount >= 50);
    } else {
      session.state() = *LargestCrossword();
    }
    Form5 banner;
    Form6 help;
    Form4 form(session, banner, help);
    // The same caption is used for every row; only the crossword's contents differ between the
    // rows.
    form.PrepareOpening(QStringLiteral("НОВЫЙ КРОССВОРД - 20 слов."));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QRect available = form.screen()->availableGeometry();
    QVERIFY(available.contains(OuterRect(form)));
    for (const char* name : {"Image1", "StringGrid1", "Panel1"}) {
      // Each named child's geometry must sit inside the window's own rectangle, so no part is cut
      // off by its edge.
      QVERIFY2(form.rect().contains(form.findChild<QWidget*>(name)->geometry()), name);
    }
    // The lists stand beside the picture; they scroll, never sideways.
    AnswerGrid& grid = form.grid();
    QVERIFY(grid.geometry().left() >= form.findChild<QLabel*>("Image1")->geometry().right());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    const int last = grid.rowCount() - 1;
    // The mark column, the last one, must end inside the viewport; otherwise a column would be
    // clipped without a horizontal scroll bar.
    QVERIFY(grid.visualRect(grid.model()->index(last, kMarkColumn)).right() < grid.viewport()->width());
    // Every word's row can be brought into view.
    for (int slot = 0; slot < session.state().SlotCount; ++slot) {
      grid.SelectSlot(slot);
      // Processing events lets the grid scroll to the selected row before its rectangle is
      // measured.
      QCoreApplication::processEvents();
      // The clue cell of every slot, the last ones included, must be fully inside the viewport
      // once selected.
      QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(grid.rowOfSlot(slot), kClueColumn))));
    }
  }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
