// The word search as a plain entry-by-entry scan: one dictionary entry per
// step, the message hook called at every step. It is the yardstick the indexed
// search must match exactly (same words, dead ends, counter and random draws)
// and the baseline it is timed against. Not part of the product.
#pragma once

#include "core/crossword_state.h"
#include "core/dictionary.h"
#include "core/generation.h"
#include "core/random_source.h"

namespace zoreslov {

// GenerateCrossword with the scan in place of the index, on layouts by `rule`
// (the conformance comparison runs on the original rules). Expects a dictionary
// with words of 3 to 9 letters, wordCount 5 to 20 and a usable GridSize.
GenerationResult ReferenceGenerateCrossword(CrosswordState& state, const Dictionary& dictionary, RandomSource& random,
                                            int wordCount, const GenerationHooks& hooks,
                                            LayoutRule rule);

}  // namespace zoreslov
