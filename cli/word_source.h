// Where `generate` takes its words from: the built-in dictionary, or a
// person's word list (--dictionary) composed by the fill or by the themed
// placement (--themed).
#pragma once

#include <cstdint>
#include <string>

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/dictionary_level.h"
#include "core/generation.h"

namespace zoreslov::cli {

// Loads the built-in dictionary at `level` (listPath empty) or the list at
// listPath into `dictionary`. A list's report (words taken, refused lines)
// goes to stderr. Returns 0 when there are words to compose from, otherwise
// the exit code: 1 when the built-in dictionary or its level is missing, 2
// when the list leaves nothing usable, or when it is too small for the fill
// (`themed` false) to finish. `title` (optional) gets the list's own title
// (Windows-1251), empty for none and for the built-in dictionary.
int LoadWordSource(const std::string& listPath, DictionaryLevel level, bool themed, Dictionary& dictionary,
                   Bytes* title = nullptr);

// The themed placement of up to wordCount words of `dictionary`, searching
// `effort` times the default budget; its notices (a list shorter than asked,
// words left out) go to stderr.
GenerationResult ComposeThemed(CrosswordState& state, const Dictionary& dictionary, uint32_t seed, int wordCount,
                               int effort, const GenerationHooks& hooks);

}  // namespace zoreslov::cli
