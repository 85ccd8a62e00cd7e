// Grabs the windows as a person sees them, into PNG files in the folder
// given as the argument: the main window, a solving window with answers
// typed, the help window and the printed page of that crossword.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <cstdio>

#include "core/clue_text.h"
#include "core/run_control.h"
#include "render/printed_page.h"
#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/form6_help_window.h"
#include "ui/session.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;

namespace {

// Writes one PNG into `folder`; on failure it reports to stderr and returns false, on success it
// prints the path.
bool Save(const QPixmap& picture, const QDir& folder, const char* name) {
  const QString path = folder.filePath(QString::fromLatin1(name));
  if (!picture.save(path)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Exits with 2 and a usage line unless exactly one folder is given.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  RegisterApplicationFonts();
  // A fixed application font keeps the images the same from one machine to another.
  QApplication::setFont(TahomaFont(11));
  testing::PrivateDataFolder data;

  // Seed 157 makes the generated crossword, and so the images, repeatable.
  Session session(SessionOptions{.seed = 157u});
  Form1 form1(session);
  form1.show();
  QTest::qWaitForWindowExposed(&form1);
  QTest::qWait(700);  // the dictionary step
  form1.findChild<QSlider*>("TrackBar1")->setValue(12);
  form1.findChild<QLineEdit*>("Edit2")->setText(QStringLiteral("48213"));
  form1.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("5"));
  // `saved` collects the results; later steps write `Save(...) && saved` so that each Save still
  // runs after an earlier failure.
  bool saved = Save(form1.grab(), folder, "main-window.png");

  CrosswordState& state = session.state();
  const GenerationResult result =
      RunGeneration(state, session.wordIndex(), session.random(), 157u, [] { return 12; }, GenerationHooks{});
  if (result.status != GenerationStatus::Finished) {
    std::fprintf(stderr, "the crossword was not generated\n");
    // Exits with 1 and no solving window or page image if generation does not finish.
    return 1;
  }
  Form4& solving = form1.solvingWindow();
  solving.PrepareOpening(QStringLiteral("НОВЫЙ КРОССВОРД - 12 слов."));
  solving.show();
  QTest::qWaitForWindowExposed(&solving);
  AnswerGrid& grid = solving.grid();
  // Two words solved, one begun, one revealed, one wrong.
  for (int slot : {0, 2}) {
    grid.SelectSlot(slot, 0);
    testing::TypeText(&grid, FromCp1251(state.Slots[slot].Word).toLower());
  }
  grid.SelectSlot(3, 0);
  // Only the first two letters of word 3 are typed, so it stays begun.
  testing::TypeText(&grid, FromCp1251(state.Slots[3].Word).left(2).toLower());
  grid.SelectSlot(4, 0);
  // Letters from a fixed string, cut to word 4's length, make that answer wrong.
  testing::TypeText(&grid, QStringLiteral("абвгдежзи").left(state.Slots[4].Length));
  grid.SelectSlot(5);
  // F9 on word 5 reveals it.
  QTest::keyClick(&grid, Qt::Key_F9);
  grid.SelectSlot(1);
  // The pause gives the window time to draw before it is grabbed.
  QTest::qWait(300);
  saved = Save(solving.grab(), folder, "solving-window.png") && saved;

  const PageContent content{&state, 1, true, ComposePrintList(state)};
  // The page is drawn straight from the state at 100, and only its first image is saved.
  const QImage page = RenderPageImages(content, StandardPageLayout(), 100).front();
  saved = Save(QPixmap::fromImage(page), folder, "printed-page.png") && saved;

  Form6& help = form1.helpWindow();
  help.show();
  QTest::qWaitForWindowExposed(&help);
  saved = Save(help.grab(), folder, "help-window.png") && saved;
  help.hide();
  solving.hide();
  // Returns 0 only if all four images were written.
  return saved ? 0 : 1;
}
