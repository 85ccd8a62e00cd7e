// The program's one set of data, shared by all windows: the current
// crossword, the dictionary with its search index, the word source in use
// (the built-in dictionary or a person's word list, remembered between runs)
// and the random source.
// The options are the seams the widget tests use (a fixed seed, a short
// finishing pause, a small dictionary, a printer stand-in); the program
// itself runs with the defaults.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/dictionary_level.h"
#include "core/random_source.h"
#include "core/word_index.h"
#include "core/word_list.h"
#include "render/page_printing.h"
#include "resources/builtin_resources.h"

namespace zoreslov {

struct SessionOptions {
  // Every run starts from this seed; without it each run gets a fresh clock seed.
  std::optional<uint32_t> seed{};
  // How long a finished crossword stays on the main window before it opens.
  std::chrono::milliseconds finishPause{3000};
  // Replaces the built-in dictionary text.
  std::optional<std::string> dictionaryText{};
  // The built-in resource the dictionary is read from.
  std::string dictionaryResource{kDictionaryResourceName};
  // Replaces the built-in level file (how many lines each level takes).
  std::optional<std::string> levelTableText{};
  // The built-in resource the level file is read from.
  std::string levelTableResource{kDictionaryLevelsResourceName};
  // Sends the printed page; the system's default printer when empty.
  std::function<PrintResult(const PageContent&)> printPage{};
  // The settings file that remembers the word source; the user's settings when empty.
  QString settingsFile{};
  // How long the ordinary fill from a word list may search before it gives up.
  std::chrono::milliseconds listFillLimit{60000};
};

enum class WordSourceKind {
  BuiltIn,     // the built-in dictionary, filled into a random layout
  ListFill,    // a word list, filled into a random layout as the built-in one
  ListThemed,  // a word list, laid out by the themed placement
};

// Why a list is too small for the fill: "слов от 3 до 9 букв в списке 20, а
// нужно не меньше 1000".
QString FillShortfallText(const WordList& list);

enum class DictionaryLoadStatus { Loaded, Missing };

struct DictionaryLoadResult {
  DictionaryLoadStatus status = DictionaryLoadStatus::Loaded;
  QString message;  // Russian, for Missing
};

class Session {
 public:
  explicit Session(SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CrosswordState& state() { return *m_state; }
  const Dictionary& dictionary() const { return *m_dictionary; }
  RandomSource& random() { return m_random; }
  const SessionOptions& options() const { return m_options; }

  // Loads the dictionary once, at the level remembered from an earlier run
  // («Обычный» at first), and indexes it for the search.
  DictionaryLoadResult LoadDictionary();
  DictionaryLevel level() const { return m_level; }
  // The next crossword of the built-in dictionary takes the level's words;
  // the choice is remembered. A level the level file does not give is
  // refused with a Russian message, and the level in use stays.
  DictionaryLoadResult UseLevel(DictionaryLevel level);
  bool dictionaryLoaded() const { return m_index != nullptr; }
  // Valid once the dictionary is loaded.
  const WordIndex& wordIndex() const { return *m_index; }

  // The seed for a new run or for the start-up seeding.
  uint32_t NextSeed() const;

  PrintResult Print(const PageContent& content) const;

  WordSourceKind wordSource() const { return m_source; }
  QString wordListPath() const { return m_listPath; }
  // The chosen list's own title (Windows-1251), empty for none and for the
  // built-in dictionary.
  const Bytes& wordListTitle() const { return m_listTitle; }
  // The dictionary and index of the source in use; valid once the built-in
  // dictionary is loaded.
  const Dictionary& activeDictionary() const;
  const WordIndex& activeIndex() const;
  // One line for the main window: which words the next crossword is made of.
  QString wordSourceText() const;

  // Uses the words taken from the list at path (read by ReadWordListFile) and
  // remembers the choice; false, changing nothing, when the list has no word,
  // or when the fill is asked of a list too small for it to finish
  // (fewer than kEnoughWordsForFill words of 3 to 9 letters).
  bool UseWordList(const QString& path, const WordList& list, bool themed);
  void UseBuiltInDictionary();
  // The source remembered from an earlier run. A list that can no longer be
  // read gives the built-in dictionary, and one now too small for the fill
  // its themed crossword, with a Russian message saying why.
  QString RestoreWordSource();

 private:
  void RememberWordSource() const;
  DictionaryLoadResult LoadLevel(DictionaryLevel level);

  SessionOptions m_options;
  std::unique_ptr<CrosswordState> m_state;
  std::unique_ptr<Dictionary> m_dictionary;
  std::unique_ptr<WordIndex> m_index;
  std::string_view m_text;  // the whole dictionary text, once found
  LevelTable m_levelTable;
  DictionaryLevel m_level = kDefaultLevel;
  RandomSource m_random;
  WordSourceKind m_source = WordSourceKind::BuiltIn;
  QString m_listPath;
  int m_listWords = 0;
  Bytes m_listTitle;
  std::unique_ptr<Dictionary> m_listDictionary;
  std::unique_ptr<WordIndex> m_listIndex;
};

}  // namespace zoreslov
