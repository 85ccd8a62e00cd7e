// The difficulty level on the main window: the next crossword takes the
// chosen level's words, the choice is remembered for the next start, and a
// level the program lacks is refused with a message.
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>

#include "core/dictionary.h"
#include "resources/builtin_resources.h"
#include "tests/ui/ui_test_support.h"
#include "ui/form1_main_window.h"
#include "ui/form4_solving_window.h"
#include "ui/session.h"
#include "ui/ui_fonts.h"

using namespace zoreslov;
using namespace zoreslov::testing;

namespace {

void WaitUntilLoaded(Form1& form) {
  QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QPushButton*>("Button3")->isEnabled(), 10000);
}

// The person picks an item of the list.
void Choose(QComboBox* combo, int index) {
  // setCurrentIndex alone does not emit activated, which is the signal a person's pick sends, so
  // it is sent by hand.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

int32_t LevelLines(DictionaryLevel level) {
  const auto table = FindBuiltInResource(kDictionaryLevelsResourceName);
  // Gives -1 when the level table is missing, and no real line count equals -1.
  return table ? ParseLevelTable(*table).lineCounts[static_cast<size_t>(level)] : -1;
}

// Collects the bytes before " - " of each line in the level's text, as stored and not converted.
QSet<QByteArray> WordsOfLevel(DictionaryLevel level) {
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  const auto table = FindBuiltInResource(kDictionaryLevelsResourceName);
  QSet<QByteArray> words;
  if (!text || !table) return words;
  const auto levelText = LevelText(*text, ParseLevelTable(*table), level);
  if (!levelText) return words;
  ForEachLine(*levelText, [&](std::string_view line) {
    // A line without " - " gives npos, and substr then takes the whole line.
    words.insert(QByteArray::fromStdString(std::string(line.substr(0, line.find(" - ")))));
  });
  return words;
}

}  // namespace

class LevelChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterApplicationFonts(); }

  void theChosenLevelMakesTheNextCrosswordAndIsRemembered() {
    PrivateDataFolder data;
    // All sessions share one settings file in the private folder, so a later session reads what an
    // earlier one saved.
    const SessionOptions options{.seed = 5u,
                                 .finishPause = std::chrono::milliseconds(50),
                                 .settingsFile = data.path() + QStringLiteral("/settings.ini")};
    const QSet<QByteArray> easyWords = WordsOfLevel(DictionaryLevel::Easy);
    const QSet<QByteArray> normalWords = WordsOfLevel(DictionaryLevel::Normal);
    QVERIFY(!easyWords.isEmpty());
    QVERIFY(easyWords.size() < normalWords.size());
    {
      // The first session and window end with this block, before the second session is made from
      // the same settings.
      Session session(options);
      Form1 form(session);
      form.show();
      WaitUntilLoaded(form);
      auto* combo = form.findChild<QComboBox*>("ComboBox1");
      QCOMPARE(combo->currentText(), QStringLiteral("Обычный"));
      // Normal is the starting level, so the loaded line count must equal Normal's count in the
      // table.
      const int32_t normalLines = session.dictionary().DictionaryCount;
      QCOMPARE(normalLines, LevelLines(DictionaryLevel::Normal));

      // Item 0 is the easy level, which the second start shows as "Лёгкий".
      Choose(combo, 0);
      QCOMPARE(session.level(), DictionaryLevel::Easy);
      QCOMPARE(session.dictionary().DictionaryCount, LevelLines(DictionaryLevel::Easy));
      QVERIFY(LevelLines(DictionaryLevel::Easy) < normalLines);
      form.findChild<QSlider*>("TrackBar1")->setValue(12);
      WhenModal<Form4>([](Form4* solving) { solving->close(); });
      QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
      QCOMPARE(session.state().SlotCount, 12);
      for (int s = 0; s < session.state().SlotCount; ++s) {
        const QByteArray word = QByteArray::fromStdString(session.state().Slots[s].Word);
        // Words are printed as hex when a check fails, since their bytes are not UTF-8.
        QVERIFY2(easyWords.contains(word), word.toHex().constData());
      }
    }
    Session again(options);
    Form1 form(again);
    form.show();
    WaitUntilLoaded(form);
    QCOMPARE(again.level(), DictionaryLevel::Easy);
    QCOMPARE(form.findChild<QComboBox*>("ComboBox1")->currentText(), QStringLiteral("Лёгкий"));
  }

  void aLevelTheProgramLacksIsRefusedWithAMessage() {
    PrivateDataFolder data;
    // A two-line dictionary whose level table lists only easy with one line and normal with two
    // lines, and no third level.
    Session session(SessionOptions{.dictionaryText = std::string("\xCA\xCE\xD2 - x\r\xC4\xCE\xCC - y\r"),
                                   .levelTableText = std::string("easy 1\nnormal 2\n"),
                                   .settingsFile = data.path() + QStringLiteral("/settings.ini")});
    Form1 form(session);
    form.show();
    WaitUntilLoaded(form);
    auto* combo = form.findChild<QComboBox*>("ComboBox1");
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    // Item 2 asks for the missing level; the level, the combo box and the loaded dictionary must
    // all stay at normal.
    Choose(combo, 2);
    QVERIFY2(message.contains(QStringLiteral("«Трудный» недоступен")), qPrintable(message));
    QCOMPARE(session.level(), DictionaryLevel::Normal);
    QCOMPARE(combo->currentText(), QStringLiteral("Обычный"));
    QCOMPARE(session.dictionary().DictionaryCount, 2);

    // A level that is there still works, and only a usable choice is remembered.
    Choose(combo, 0);
    QCOMPARE(session.dictionary().DictionaryCount, 1);
    // The remembered level is read from the settings file: easy was saved, and the refused choice
    // left no trace.
    Session again(SessionOptions{.dictionaryText = std::string("\xCA\xCE\xD2 - x\r"),
                                 .settingsFile = data.path() + QStringLiteral("/settings.ini")});
    QCOMPARE(again.LoadDictionary().status, DictionaryLoadStatus::Loaded);
    QCOMPARE(again.level(), DictionaryLevel::Easy);
  }
};

QTEST_MAIN(LevelChoiceTest)
#include "level_choice_test.moc"
