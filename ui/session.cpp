#include "ui/session.h"

#include <string_view>

namespace zoreslov {

Session::Session(SessionOptions options)
    : m_options(std::move(options)),
      m_state(std::make_unique<CrosswordState>()),
      m_dictionary(std::make_unique<Dictionary>()) {}

Session::~Session() = default;

DictionaryLoadResult Session::LoadDictionary() {
  if (m_index) return {};
  std::string_view text;
  if (m_options.dictionaryText) {
    text = *m_options.dictionaryText;
  } else if (const std::optional<std::string_view> builtIn = FindBuiltInResource(m_options.dictionaryResource)) {
    text = *builtIn;
  } else {
    return {DictionaryLoadStatus::Missing,
            QStringLiteral("Словарь «%1» не найден в программе: составлять кроссворды не из чего.")
                .arg(QString::fromStdString(m_options.dictionaryResource))};
  }
  zoreslov::LoadDictionary(*m_dictionary, text);
  m_index = std::make_unique<WordIndex>(*m_dictionary);
  return {};
}

uint32_t Session::NextSeed() const { return m_options.seed ? *m_options.seed : RandomSource::ClockSeed(); }

PrintResult Session::Print(const PageContent& content) const {
  return m_options.printPage ? m_options.printPage(content) : PrintPage(content);
}

}  // namespace zoreslov
