// Crosswords from a person's own word list: chosen in the word source
// dialog, composed themed from the main window (its progress shown, stopped
// on request), solved, saved and reopened; the choice is remembered between
// runs and the built-in dictionary can always be chosen again.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "core/themed_search.h"
#include "core/word_list.h"
#include "persistence/crossword_file.h"
#include "tests/support/month_list.h"
#include "tests/ui/ui_test_support.h"
#include "ui/answer_grid.h"
#include "ui/file_dialogs.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/form7_word_source.h"
#include "ui/session.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

// WriteOnly truncates an existing file, so a second call with the same name replaces its text, as
// the shrunk-list step relies on. An empty result means the file could not be opened, and callers
// check it with isEmpty.
QString WriteFile(const PrivateDataFolder& data, const QString& name, const QByteArray& text) {
  const QString path = data.path() + QLatin1Char('/') + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text);
  return path;
}

// Per the first test, the month list gives 13 words and one refused line, of which 12 have 3 to 9
// letters, too few for the fill.
QString WriteList(const PrivateDataFolder& data) { return WriteFile(data, QStringLiteral("месяцы.txt"), kMonthList); }

// Every word of 3 to 9 letters А and О: 1016 words, enough for the fill.
QByteArray LargeList() {
  // Each length contributes 2^length words, one per bit pattern. The count is
  // 8+16+32+64+128+256+512 = 1016, which is above the 1000 the fill needs.
  QByteArray text;
  for (int length = 3; length <= 9; ++length) {
    for (int bits = 0; bits < (1 << length); ++bits) {
      // Bit i picks letter i: a set bit gives О and a clear one gives А. Example: length 3, bits 5
      // (binary 101) writes О, А, О.
      for (int i = 0; i < length; ++i) text += (bits >> i) & 1 ? "О" : "А";
      text += " - x\n";
    }
  }
  return text;
}

// The settings file lies inside the private folder, so sessions built from the same folder share
// the remembered word source, and the later sessions of the remembering test depend on that. The
// built-in dictionary text here yields one word, as checked where the built-in source is chosen
// again. The short finish pause keeps each run quick.
SessionOptions Options(const PrivateDataFolder& data) {
  return SessionOptions{.seed = 11u,
                        .finishPause = std::chrono::milliseconds(100),
                        .dictionaryText = std::string("\xCA\xCE\xD2 - x\r"),
                        .settingsFile = data.path() + QStringLiteral("/settings.ini")};
}

// Button3 becoming enabled is taken as the sign that the dictionary has loaded. Everything that
// creates a crossword waits for it, for up to 10 s.
void WaitUntilLoaded(Form1& form) {
  QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QPushButton*>("Button3")->isEnabled(), 10000);
}

// Label4 is the main window's line that names the current word source.
QString SourceText(Form1& form) { return form.findChild<QLabel*>("Label4")->text(); }

// Sixty made-up words of 4 to 7 letters from nine letters: a long themed
// search with plenty of crossings.
QString WriteSixtyWords(const PrivateDataFolder& data) {
  // The fixed seed makes the same sixty words on every run. Nine letters and lengths of 4 to 7
  // give many shared letters for the crossings.
  const QString letters = QStringLiteral("КОТРАСНЛИ");
  QStringList words;
  uint32_t seed = 12345;
  while (words.size() < 60) {
    QString word;
    // The length cycles 4, 5, 6, 7 with the number of words already accepted. A rejected duplicate
    // leaves that count unchanged, so the next try keeps the same length.
    for (int i = 0, length = 4 + static_cast<int>(words.size()) % 4; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The high bits of each step pick one of the nine letters, as (seed >> 16) % 9.
      word += letters[static_cast<int>((seed >> 16) % letters.size())];
    }
    // Only distinct words count, so the loop ends with exactly 60 of them.
    if (!words.contains(word)) words.append(word);
  }
  const QString path = data.path() + QStringLiteral("/шестьдесят.txt");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  // The header line gives the list's title, which the themed test expects to lead the solving
  // window's caption.
  file.write(QStringLiteral("# Заголовок: Шестьдесят слов\n").toUtf8());
  for (const QString& word : words) file.write((word + QStringLiteral(" - Слово ") + word + QLatin1Char('\n')).toUtf8());
  return path;
}

// Takes the list in the word source dialog, to be composed themed.
void ChooseThemedList(Form1& form, const QString& list) {
  // Both pollers are armed before the clicks that open their dialogs. Each click runs the dialog's
  // modal loop and returns only when it closes, so the reference captures are used only during the
  // click at 516.
  WhenModal<Form7>([&](Form7* dialog) {
    WhenModal<QFileDialog>([&](QFileDialog* files) { ChooseFile(files, list); });
    // Button1 opens the file dialog. After it returns the list is loaded, and RadioButton3 selects
    // the themed crossword.
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    dialog->findChild<QRadioButton*>("RadioButton3")->setChecked(true);
    // Button2 closes the word source dialog with the choice applied, so the source label is
    // already updated when the click at 516 returns.
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button2"), Qt::LeftButton);
  });
  QTest::mouseClick(form.findChild<QPushButton*>("Button5"), Qt::LeftButton);
}

// A thousand words, all of three letters: enough words for the fill, but a
// layout with a longer word can never be filled from them.
QString WriteThreeLetterWords(const PrivateDataFolder& data) {
  // Ten letters in three positions give 10 × 10 × 10 = 1000 words, exactly the minimum the fill
  // accepts. Because none is longer than three letters, a layout with a longer slot can never be
  // filled from them.
  const QString letters = QStringLiteral("АБВГДЕЖЗИК");
  QByteArray text;
  for (const QChar a : letters) {
    for (const QChar b : letters) {
      for (const QChar c : letters) text += (QString(a) + b + c + QStringLiteral(" - x\n")).toUtf8();
    }
  }
  return WriteFile(data, QStringLiteral("три буквы.txt"), text);
}

}  // namespace

// Presses the message box's button with that text.
void ClickAnswer(QMessageBox* box, const QString& text) {
  // The texts are compared exactly, so the wording of the buttons must match the labels the window
  // gives them.
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == text) {
      b->click();
      return;
    }
  }
  // If no button has that text, rejecting still closes the box, so the blocking click that raised
  // it returns and the checks after it report the failure.
  box->reject();
}

class WordSourceTest : public QObject {
  Q_OBJECT

 private slots:
  // The fonts are registered once for every test. Each test then makes its own PrivateDataFolder,
  // so files and settings never pass from one test to the next.
  void initTestCase() { RegisterApplicationFonts(); }

  void aChosenListIsComposedThemedSolvedSavedAndReopened() {
    PrivateDataFolder data;
    const QString list = WriteList(data);
    QVERIFY(!list.isEmpty());
    // Each session and window is built after the list file exists, and the window is shown and
    // loaded before any dialog is driven.
    Session session(Options(data));
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    QCOMPARE(SourceText(form), QStringLiteral("Слова: встроенный словарь."));
    auto* slider = form.findChild<QSlider*>("TrackBar1");
    // With the built-in dictionary the slider stops at kMaxWordCount. The check at 598 then shows
    // that a themed list raises the limit to 60.
    QCOMPARE(slider->maximum(), kMaxWordCount);

    // Choose the list in the dialog: before a file is chosen it shows the
    // lines' format; then the count, once, and the refused line. The fill
    // cannot be chosen for 13 words, and the dialog says why.
    QString formatShown, taken, report, fillRefused;
    bool themedByDefault = false;
    bool fillEnabled = true;
    bool russianView = false;
    // All results are copied into locals inside the callback and checked only after the click at
    // 585 returns. The memo is read twice: first before a file is chosen, when it shows the line
    // format, and then after the list is taken, when it shows the refused lines.
    WhenModal<Form7>([&](Form7* dialog) {
      auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1");
      formatShown = memo->toPlainText();
      WhenModal<QFileDialog>([&](QFileDialog* files) {
        // The file dialog must use RussianFileViewModel as its proxy, and this is tested through
        // qobject_cast.
        russianView = qobject_cast<RussianFileViewModel*>(files->proxyModel()) != nullptr;
        ChooseFile(files, list);
      });
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      taken = dialog->findChild<QLabel*>("Label1")->text();
      report = memo->toPlainText();
      themedByDefault = dialog->findChild<QRadioButton*>("RadioButton3")->isChecked();
      // RadioButton4 is the fill choice. It stays disabled because the list has 12 words of 3 to 9
      // letters and the fill needs 1000.
      fillEnabled = dialog->findChild<QRadioButton*>("RadioButton4")->isEnabled();
      fillRefused = dialog->findChild<QLabel*>("Label2")->text();
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button5"), Qt::LeftButton);
    QVERIFY2(formatShown.contains(QStringLiteral("СОЛНЦЕ - Звезда в центре Солнечной системы")), qPrintable(formatShown));
    QCOMPARE(taken, QStringLiteral("Взято слов: 13. Не взято строк: 1:"));
    QVERIFY2(report.startsWith(QStringLiteral("строка 3: «НОВЫЙ ГОД» — в слове пробел")), qPrintable(report));
    QVERIFY(!report.contains(QStringLiteral("Взято слов")));
    QVERIFY(themedByDefault);
    QVERIFY(!fillEnabled);
    QCOMPARE(fillRefused, QStringLiteral("Обычный кроссворд из этого списка не составить: слов от 3 до 9 букв в списке "
                                         "12, а нужно не меньше 1000."));
    QVERIFY(russianView);
    QCOMPARE(SourceText(form), QStringLiteral("Слова: список «месяцы.txt», 13 слов; тематический кроссворд."));
    // A themed crossword may have up to 60 words.
    slider->setValue(60);
    QCOMPARE(form.findChild<QLineEdit*>("Edit3")->text(), QStringLiteral("60"));

    // Compose 13 words: ЭХ is listed as left out once the crossword is ready.
    slider->setValue(13);
    QString leftOut;
    // The box listing left-out words and the solving window are both awaited from the same Button3
    // click. Each poller fires whenever its own modal widget shows up.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      leftOut = box->text();
      box->accept();
    });
    const QString saved = data.path() + QStringLiteral("/тема");
    QString caption;
    Bytes firstWord;
    WhenModal<Form4>([&](Form4* solving) {
      caption = solving->windowTitle();
      // The first word is read before typing, so the saved file can be checked against it letter
      // by letter.
      firstWord = session.state().Slots[0].Word;
      TypeText(&solving->grid(), FromCp1251(firstWord).toLower());
      // The file dialog for F5 is given a name without an extension. The check at 627 shows that
      // .crs is added to it.
      WhenModal<QFileDialog>([&](QFileDialog* dialog) { ChooseFile(dialog, saved); });
      QTest::keyClick(&solving->grid(), Qt::Key_F5);
      // Closing the solving window ends its modal loop, which lets the Button3 click at 618
      // return.
      solving->close();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);

    QCOMPARE(leftOut, QStringLiteral("Не поместились в кроссворд (1): ЭХ."));
    QCOMPARE(caption, QStringLiteral("НОВЫЙ КРОССВОРД - 12 слов.         F1- Помощь. F2- Печать. F5- Сохранение. "
                                     "F9- Подсказка."));
    // Thirteen words were asked for and ЭХ was left out, so 12 slots remain.
    QCOMPARE(session.state().SlotCount, 12);

    auto file = std::make_unique<CrosswordState>();
    PictureSize size;
    QVERIFY(ReadCrosswordFile(ToFilePath(saved + QStringLiteral(".crs")), *file, size).done());
    QCOMPARE(file->SlotCount, 12);
    QCOMPARE(file->Slots[0].Word, firstWord);
    for (int i = 0; i < file->Slots[0].Length; ++i) {
      // Each cell of the first word must hold the letter typed into it, stored as a one-byte
      // string.
      QCOMPARE(file->EnteredLetters[file->Slots[0].Cells[i]], Bytes(1, firstWord[i]));
    }

    // Reopen the saved crossword: the same words and clues.
    std::vector<Bytes> words, clues;
    // The words and clues are copied before the state is cleared. The equal values after Button2
    // can then only come from reading the saved file.
    for (int s = 0; s < 12; ++s) {
      words.push_back(session.state().Slots[s].Word);
      clues.push_back(session.state().Slots[s].Clue);
    }
    ClearCrosswordState(session.state());
    session.state().GridSize = kStandardGridSize;
    QString reopened;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) { ChooseFile(dialog, saved + QStringLiteral(".crs")); });
    WhenModal<Form4>([&](Form4* solving) {
      reopened = solving->windowTitle();
      solving->close();
    });
    // Button2 opens a saved crossword through the file dialog armed at 643, then shows it in the
    // solving window.
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QVERIFY2(reopened.startsWith(QStringLiteral("тема.crs — СОХРАНЕННЫЙ КРОССВОРД - 12 слов.")), qPrintable(reopened));
    for (int s = 0; s < 12; ++s) {
      QCOMPARE(session.state().Slots[s].Word, words[s]);
      QCOMPARE(session.state().Slots[s].Clue, clues[s]);
    }

    // The list itself is never written.
    QFile original(list);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), QByteArray(kMonthList));
  }

  // While the themed search runs, the counter grows and the stars show how
  // much of its budget is spent; "Прервать процесс" ends it at once.
  void aThemedRunShowsItsProgressAndStopsWhenInterrupted() {
    // This test depends on a list long enough that the themed search is still running when the
    // gauge first shows a star.
    PrivateDataFolder data;
    const QString list = WriteSixtyWords(data);
    QVERIFY(!list.isEmpty());
    Session session(Options(data));
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    ChooseThemedList(form, list);
    QCOMPARE(SourceText(form), QStringLiteral("Слова: список «шестьдесят.txt», 60 слов; тематический кроссворд."));
    auto* slider = form.findChild<QSlider*>("TrackBar1");
    // A themed list switches the slider's maximum to kMaxThemedWords.
    QCOMPARE(slider->maximum(), kMaxThemedWords);
    slider->setValue(60);

    auto* counter = form.findChild<QLineEdit*>("Edit2");
    auto* gauge = form.findChild<QLineEdit*>("Edit1");
    QSet<QString> counts;
    QString stars;
    QElapsedTimer clock;
    qint64 interruptedAt = -1;
    QTimer watch;
    // Every 2 ms the watcher records each distinct counter text. The first time the gauge starts
    // with a star, it notes the stars and the time and presses Button4 once. The interruptedAt
    // guard keeps it from pressing again during the same run.
    connect(&watch, &QTimer::timeout, [&] {
      if (!counter->text().isEmpty()) counts.insert(counter->text());
      if (interruptedAt >= 0 || !gauge->text().startsWith(QLatin1Char('*'))) return;
      stars = gauge->text();
      interruptedAt = clock.elapsed();
      QTest::mouseClick(form.findChild<QPushButton*>("Button4"), Qt::LeftButton);
    });
    watch.start(2);
    QString message;
    QStringList answers;
    qint64 messageAt = -1;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      messageAt = clock.elapsed();
      message = box->text();
      for (QAbstractButton* b : box->buttons()) answers.append(b->text());
      // The first run's best crossword is dropped. The second run, armed at 723, opens its best
      // crossword instead.
      ClickAnswer(box, QStringLiteral("Отказаться"));
    });
    clock.start();
    // The click returns only after the run has ended and the box has been answered, so the watcher
    // is stopped at that point.
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    watch.stop();

    QVERIFY2(stars.startsWith(QStringLiteral("**")), qPrintable(stars));
    QVERIFY2(counts.size() >= 2, qPrintable(QStringList(counts.values()).join(QLatin1Char(' '))));
    // The best crossword so far is offered: opened or dropped.
    QVERIFY2(message.startsWith(QStringLiteral("Составление прервано. Лучший кроссворд, найденный до сих пор: ")),
             qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("Открыть его или отказаться?")), qPrintable(message));
    answers.sort();
    QCOMPARE(answers, (QStringList{QStringLiteral("Отказаться"), QStringLiteral("Открыть")}));
    // The box must follow the interrupt within 500 ms, which shows that the search stopped almost
    // at once.
    QVERIFY2(messageAt - interruptedAt < 500, qPrintable(QString::number(messageAt - interruptedAt)));
    // After a dropped result the counter and gauge are empty, no solving window is open, and only
    // Button3 is enabled again.
    QVERIFY(counter->text().isEmpty());
    QVERIFY(gauge->text().isEmpty());
    QVERIFY(!form.solvingWindow().isVisible());
    QVERIFY(form.findChild<QPushButton*>("Button3")->isEnabled());
    QVERIFY(!form.findChild<QPushButton*>("Button4")->isEnabled());

    // Interrupted again and opened: the solving window shows that crossword,
    // every word's letters in its cells.
    interruptedAt = -1;
    WhenModal<QMessageBox>([&](QMessageBox* box) { ClickAnswer(box, QStringLiteral("Открыть")); });
    QString caption;
    int wordCount = 0;
    QStringList faults;
    WhenModal<Form4>([&](Form4* solving) {
      caption = solving->windowTitle();
      const CrosswordState& state = session.state();
      wordCount = state.SlotCount;
      for (int s = 0; s < state.SlotCount; ++s) {
        const Slot& slot = state.Slots[s];
        for (int i = 0; i < slot.Length; ++i) {
          // A cell index outside the GridSize² grid, or a cell letter that differs from the word's
          // letter, adds the word to faults once for each bad letter.
          if (slot.Cells[i] < 0 || slot.Cells[i] >= state.GridSize * state.GridSize ||
              state.CellLetters[slot.Cells[i]] != Bytes(1, slot.Word[i])) {
            faults.append(FromCp1251(slot.Word));
          }
        }
      }
      solving->close();
    });
    watch.start(2);
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    watch.stop();
    QVERIFY(wordCount >= 2);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char(' '))));
    // The list's own title leads the caption.
    QVERIFY2(caption.startsWith(QStringLiteral("Шестьдесят слов — НОВЫЙ КРОССВОРД - %1 слов.").arg(wordCount)),
             qPrintable(caption));
    QVERIFY(form.isVisible());
    QVERIFY(form.findChild<QPushButton*>("Button3")->isEnabled());
  }

  void aFillThatCannotFinishFromAListGivesUpWithAMessage() {
    PrivateDataFolder data;
    const QString list = WriteThreeLetterWords(data);
    QVERIFY(!list.isEmpty());
    SessionOptions options = Options(data);
    // The one-second limit is what the expected message reports as «за 1 с».
    options.listFillLimit = std::chrono::milliseconds(1000);
    Session session(options);
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    WhenModal<Form7>([&](Form7* dialog) {
      WhenModal<QFileDialog>([&](QFileDialog* files) { ChooseFile(files, list); });
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      auto* fill = dialog->findChild<QRadioButton*>("RadioButton4");
      // The 1000 three-letter words meet the fill's minimum, so the fill choice is enabled here,
      // unlike with the month list.
      QVERIFY(fill->isEnabled());
      fill->setChecked(true);
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Button5"), Qt::LeftButton);
    QCOMPARE(SourceText(form), QStringLiteral("Слова: список «три буквы.txt», 1000 слов; заполнение сетки."));
    // Twenty words: a layout of only three-letter slots, the one such a list
    // could fill, never comes up (with five it may, now and then).
    form.findChild<QSlider*>("TrackBar1")->setValue(20);

    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    // The click returns after the failure message has been accepted. No solving window may open,
    // and the counter must be cleared.
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    QCOMPARE(message, QStringLiteral("Из этого списка кроссворд из 20 слов не составился за 1 с: в списке, видимо, мало "
                                     "слов какой-то длины от 3 до 9 букв. Задайте меньше слов, дополните список или "
                                     "составьте тематический кроссворд."));
    QVERIFY(!form.solvingWindow().isVisible());
    QVERIFY(form.findChild<QLineEdit*>("Edit2")->text().isEmpty());
    QVERIFY(form.findChild<QPushButton*>("Button3")->isEnabled());
  }

  void theChoiceIsRememberedAndTheBuiltInDictionaryCanBeChosenAgain() {
    PrivateDataFolder data;
    const QString list = WriteFile(data, QStringLiteral("ао.txt"), LargeList());
    // encodeName turns the path into the local 8-bit form that ReadWordListFile takes as a
    // std::string.
    const auto read = [](const QString& path) { return ReadWordListFile(QFile::encodeName(path).toStdString()); };
    {
      Session first(Options(data));
      QVERIFY(first.LoadDictionary().status == DictionaryLoadStatus::Loaded);
      // The fill is refused a list too small for it; a large one is taken.
      QVERIFY(!first.UseWordList(WriteList(data), read(WriteList(data)), false));
      QCOMPARE(first.wordSource(), WordSourceKind::BuiltIn);
      QVERIFY(first.UseWordList(list, read(list), false));
    }
    {
      Session second(Options(data));
      Form1 form(second);
      form.show();
      WaitUntilLoaded(form);
      QCOMPARE(SourceText(form), QStringLiteral("Слова: список «ао.txt», 1016 слов; заполнение сетки."));
      // The active dictionary becomes the list itself, with 1016 entries, instead of the one-word
      // built-in text.
      QCOMPARE(second.activeDictionary().DictionaryCount, 1016);
      // The level picks words of the built-in dictionary only.
      QVERIFY(!form.findChild<QComboBox*>("ComboBox1")->isEnabled());
      bool shownAsChosen = false;
      WhenModal<Form7>([&](Form7* dialog) {
        // The dialog must open showing the remembered state: the list (RadioButton2) in fill mode
        // (RadioButton4), with the fill enabled and the full count shown.
        shownAsChosen = dialog->findChild<QRadioButton*>("RadioButton2")->isChecked() &&
                        dialog->findChild<QRadioButton*>("RadioButton4")->isChecked() &&
                        dialog->findChild<QRadioButton*>("RadioButton4")->isEnabled() &&
                        dialog->findChild<QLabel*>("Label1")->text() == QStringLiteral("Взято слов: 1016.");
        // RadioButton1 switches back to the built-in dictionary. The checks at 824 to 826 show
        // that the level combo box is enabled again and the count is back to 1.
        dialog->findChild<QRadioButton*>("RadioButton1")->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button2"), Qt::LeftButton);
      });
      QTest::mouseClick(form.findChild<QPushButton*>("Button5"), Qt::LeftButton);
      QVERIFY(shownAsChosen);  // the list and its fill mode
      QCOMPARE(SourceText(form), QStringLiteral("Слова: встроенный словарь."));
      QCOMPARE(second.activeDictionary().DictionaryCount, 1);
      QVERIFY(form.findChild<QComboBox*>("ComboBox1")->isEnabled());
    }
    {
      Session third(Options(data));
      QVERIFY(third.LoadDictionary().status == DictionaryLoadStatus::Loaded);
      // The built-in choice made through the dialog was remembered, so restoring gives no message.
      // The list is then chosen again for the next two sessions.
      QVERIFY(third.RestoreWordSource().isEmpty());
      QCOMPARE(third.wordSource(), WordSourceKind::BuiltIn);
      QVERIFY(third.UseWordList(list, read(list), false));
    }
    {
      // A list remembered for the fill that has shrunk since gives its themed crossword and says why.
      QVERIFY(!WriteFile(data, QStringLiteral("ао.txt"), kMonthList).isEmpty());
      Session shrunk(Options(data));
      QVERIFY(shrunk.LoadDictionary().status == DictionaryLoadStatus::Loaded);
      // The remembered file now holds the month list, with 12 words of 3 to 9 letters, which is
      // too few for the fill. Restoring falls back to a themed crossword and explains why in the
      // returned message.
      const QString message = shrunk.RestoreWordSource();
      QVERIFY2(message.contains(QStringLiteral("слишком мало слов: слов от 3 до 9 букв в списке 12")), qPrintable(message));
      QCOMPARE(shrunk.wordSource(), WordSourceKind::ListThemed);
    }
    // A remembered list that has gone gives the built-in dictionary and says why.
    QVERIFY(QFile::remove(list));
    Session fourth(Options(data));
    Form1 form(fourth);
    QString warning;
    // The poller is armed before show, because the warning about the missing list appears while
    // the window loads.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      warning = box->text();
      box->accept();
    });
    form.show();
    WaitUntilLoaded(form);
    QTRY_VERIFY(!warning.isEmpty());
    QVERIFY2(warning.contains(QStringLiteral("прочитать не удалось")), qPrintable(warning));
    QCOMPARE(SourceText(form), QStringLiteral("Слова: встроенный словарь."));
  }
};

QTEST_MAIN(WordSourceTest)
#include "word_source_test.moc"
