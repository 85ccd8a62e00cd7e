/*
 * Holds the program's shared data and switches the word source. LoadDictionary finds the
 * dictionary text and level table once, then LoadLevel builds a Dictionary and WordIndex for one
 * level; UseLevel rebuilds them later or, before loading, just records the level. A word list
 * taken through UseWordList gets its own Dictionary and index, and m_source selects which pair
 * activeDictionary and activeIndex return. The source kind, list path and level are written to an
 * INI settings file on each change and read back by RestoreWordSource and LoadDictionary.
 */
#include "ui/session.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <filesystem>
#include <string_view>

#include "core/russian_plural.h"

namespace zoreslov {

Session::Session(SessionOptions options)
    : m_options(std::move(options)),
      m_state(std::make_unique<CrosswordState>()),
      m_dictionary(std::make_unique<Dictionary>()) {}

Session::~Session() = default;

// A fixed seed from the options gives the same seed on every call; otherwise each call reads a new
// clock seed.
uint32_t Session::NextSeed() const { return m_options.seed ? *m_options.seed : RandomSource::ClockSeed(); }

PrintResult Session::Print(const PageContent& content) const {
  return m_options.printPage ? m_options.printPage(content) : PrintPage(content);
}

namespace {

const QString kSourceKey = QStringLiteral("wordSource/kind");
const QString kListKey = QStringLiteral("wordSource/list");
const QString kLevelKey = QStringLiteral("dictionary/level");

std::unique_ptr<QSettings> OpenSettings(const QString& file) {
  // An explicit file is used as given; otherwise the per-user INI settings under the name
  // «zoreslov».
  if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zoreslov"),
                                     QStringLiteral("zoreslov"));
}

DictionaryLevel RememberedLevel(const QString& settingsFile) {
  const QString key = OpenSettings(settingsFile)->value(kLevelKey).toString();
  // An absent or unknown key falls back to kDefaultLevel.
  return ParseLevelKey(key.toStdString()).value_or(kDefaultLevel);
}

QString WordsText(int n) {
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(RussianPlural(n, "слово", "слова", "слов")));
}

}  // namespace

QString FillShortfallText(const WordList& list) {
  return QStringLiteral("слов от 3 до 9 букв в списке %1, а нужно не меньше %2")
      .arg(FillWordCount(list))
      .arg(kEnoughWordsForFill);
}

DictionaryLoadResult Session::LoadDictionary() {
  // Once indexed, later calls do nothing and report Loaded.
  if (m_index) return {};
  if (m_options.dictionaryText) {
    m_text = *m_options.dictionaryText;
  } else if (const std::optional<std::string_view> builtIn = FindBuiltInResource(m_options.dictionaryResource)) {
    m_text = *builtIn;
  } else {
    return {DictionaryLoadStatus::Missing,
            QStringLiteral("Словарь «%1» не найден в программе: составлять кроссворды не из чего.")
                .arg(QString::fromStdString(m_options.dictionaryResource))};
  }
  // Level table: the given text first, then a one-level table for a given dictionary text, then
  // the built-in level resource.
  if (m_options.levelTableText) {
    m_levelTable = ParseLevelTable(*m_options.levelTableText);
  } else if (m_options.dictionaryText) {
    // A text given without a level file is one level: every level takes it whole.
    int32_t lines = 0;
    ForEachLine(m_text, [&](std::string_view) { ++lines; });
    // E.g. a given text of 120 lines sets every level's line count to 120.
    m_levelTable.lineCounts.fill(lines);
  } else if (const std::optional<std::string_view> table = FindBuiltInResource(m_options.levelTableResource)) {
    m_levelTable = ParseLevelTable(*table);
  }
  return LoadLevel(RememberedLevel(m_options.settingsFile));
}

DictionaryLoadResult Session::UseLevel(DictionaryLevel level) {
  if (m_index) {
    const DictionaryLoadResult loaded = LoadLevel(level);
    if (loaded.status != DictionaryLoadStatus::Loaded) return loaded;
  } else {
    // Before loading, only the level is recorded; it is also saved below, so LoadDictionary, which
    // reads the saved level, starts with it.
    m_level = level;
  }
  OpenSettings(m_options.settingsFile)->setValue(kLevelKey, QString::fromUtf8(LevelKey(level)));
  return {};
}

DictionaryLoadResult Session::LoadLevel(DictionaryLevel level) {
  const std::optional<std::string_view> text = LevelText(m_text, m_levelTable, level);
  // A missing level returns before anything is replaced, so the current dictionary and level stay.
  if (!text) return {DictionaryLoadStatus::Missing, QString::fromStdString(MissingLevelMessage(level))};
  auto dictionary = std::make_unique<Dictionary>();
  zoreslov::LoadDictionary(*dictionary, *text);
  // The index is built over the new Dictionary object, which keeps its address when the owning
  // pointer is moved into m_dictionary.
  auto index = std::make_unique<WordIndex>(*dictionary);
  m_dictionary = std::move(dictionary);
  m_index = std::move(index);
  m_level = level;
  return {};
}

const Dictionary& Session::activeDictionary() const {
  return m_source == WordSourceKind::BuiltIn ? *m_dictionary : *m_listDictionary;
}

const WordIndex& Session::activeIndex() const {
  return m_source == WordSourceKind::BuiltIn ? *m_index : *m_listIndex;
}

QString Session::wordSourceText() const {
  if (m_source == WordSourceKind::BuiltIn) return QStringLiteral("Слова: встроенный словарь.");
  return QStringLiteral("Слова: список «%1», %2; %3.")
      .arg(QFileInfo(m_listPath).fileName(), WordsText(m_listWords),
           m_source == WordSourceKind::ListThemed ? QStringLiteral("тематический кроссворд")
                                                  : QStringLiteral("заполнение сетки"));
}

bool Session::UseWordList(const QString& path, const WordList& list, bool themed) {
  if (list.status != WordListStatus::Read || list.entries.empty()) return false;
  // Both checks come before any change, so a refusal leaves the current source as it was.
  if (!themed && FillWordCount(list) < kEnoughWordsForFill) return false;
  auto dictionary = std::make_unique<Dictionary>();
  LoadWordListDictionary(*dictionary, list);
  m_listIndex = std::make_unique<WordIndex>(*dictionary);
  m_listDictionary = std::move(dictionary);
  m_listPath = path;
  // Counts every entry taken, including words outside the 3-to-9-letter range the fill uses.
  m_listWords = static_cast<int>(list.entries.size());
  m_listTitle = list.title;
  m_source = themed ? WordSourceKind::ListThemed : WordSourceKind::ListFill;
  RememberWordSource();
  return true;
}

void Session::UseBuiltInDictionary() {
  m_source = WordSourceKind::BuiltIn;
  m_listIndex.reset();
  m_listDictionary.reset();
  m_listWords = 0;
  m_listTitle.clear();
  RememberWordSource();
}

void Session::RememberWordSource() const {
  auto settings = OpenSettings(m_options.settingsFile);
  // The kind is stored as the enum's number (0 built-in, 1 fill, 2 themed), and the list path is
  // written even for the built-in source.
  settings->setValue(kSourceKey, static_cast<int>(m_source));
  settings->setValue(kListKey, m_listPath);
}

QString Session::RestoreWordSource() {
  auto settings = OpenSettings(m_options.settingsFile);
  const int kind = settings->value(kSourceKey, 0).toInt();
  const QString path = settings->value(kListKey).toString();
  // A missing key reads as 0, the built-in source, and nothing more is done.
  if (kind != static_cast<int>(WordSourceKind::ListFill) && kind != static_cast<int>(WordSourceKind::ListThemed)) {
    return {};
  }
  const WordList list = ReadWordListFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
  if (UseWordList(path, list, kind == static_cast<int>(WordSourceKind::ListThemed))) return {};
  // The list has shrunk since: a fill that could not finish is not left waiting.
  if (UseWordList(path, list, true)) {
    return QStringLiteral("Для обычного кроссворда в списке слов «%1» слишком мало слов: %2. Кроссворды из него "
                          "составляются тематические.")
        .arg(path, FillShortfallText(list));
  }
  // The path is kept, so the word source dialog still shows and rereads the file.
  m_listPath = path;
  UseBuiltInDictionary();
  return QStringLiteral("Список слов «%1» прочитать не удалось: %2Кроссворды составляются из встроенного словаря.")
      .arg(path, QString::fromStdString(DescribeWordList(list)));
}

}  // namespace zoreslov
