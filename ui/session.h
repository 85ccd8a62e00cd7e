// The program's one set of data, shared by all windows: the current
// crossword, the dictionary with its search index, and the random source.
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
#include "core/random_source.h"
#include "core/word_index.h"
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
  // Sends the printed page; the system's default printer when empty.
  std::function<PrintResult(const PageContent&)> printPage{};
};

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

  // Loads the dictionary once and indexes it for the search.
  DictionaryLoadResult LoadDictionary();
  bool dictionaryLoaded() const { return m_index != nullptr; }
  // Valid once the dictionary is loaded.
  const WordIndex& wordIndex() const { return *m_index; }

  // The seed for a new run or for the start-up seeding.
  uint32_t NextSeed() const;

  PrintResult Print(const PageContent& content) const;

 private:
  SessionOptions m_options;
  std::unique_ptr<CrosswordState> m_state;
  std::unique_ptr<Dictionary> m_dictionary;
  std::unique_ptr<WordIndex> m_index;
  RandomSource m_random;
};

}  // namespace zoreslov
