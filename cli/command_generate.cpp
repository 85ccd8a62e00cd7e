#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/print_crossword.h"
#include "cli/word_source.h"
#include "core/clue_text.h"
#include "core/cp1251.h"
#include "core/run_control.h"
#include "core/themed_placement.h"
#include "persistence/crossword_file.h"
#include "render/crossword_picture.h"

namespace zoreslov::cli {
namespace {

constexpr std::chrono::seconds kTimeLimit{60};

struct GenerateOptions {
  int words = 0;
  std::optional<uint32_t> seed;
  std::string out;  // crossword file to write, or empty
  std::string dictionary;  // a word list instead of the built-in dictionary, or empty
  bool themed = false;     // the themed placement instead of the fill
};

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The options, or a one-line complaint.
std::optional<GenerateOptions> ParseOptions(const Arguments& args, std::string& complaint) {
  GenerateOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--themed") {
      options.themed = true;
      continue;
    }
    if (name != "--words" && name != "--seed" && name != "--out" && name != "--dictionary") {
      complaint = "unknown argument '" + name + "'";
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      complaint = name + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (name == "--words") {
      const auto words = ParseWhole<int>(value);
      if (!words || *words < kMinWordCount || *words > kMaxThemedWords) {
        complaint = "--words takes a whole number from " + std::to_string(kMinWordCount) + " to " +
                    std::to_string(kMaxWordCount) + " (" + std::to_string(kMaxThemedWords) + " with --themed), not '" +
                    value + "'";
        return std::nullopt;
      }
      options.words = *words;
    } else if (name == "--out") {
      options.out = value;
    } else if (name == "--dictionary") {
      options.dictionary = value;
    } else {
      options.seed = ParseWhole<uint32_t>(value);
      if (!options.seed) {
        complaint = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
        return std::nullopt;
      }
    }
  }
  if (options.words == 0) {
    complaint = "--words N is required";
    return std::nullopt;
  }
  if (!options.themed && options.words > kMaxWordCount) {
    complaint = "--words takes a whole number from " + std::to_string(kMinWordCount) + " to " +
                std::to_string(kMaxWordCount) + " without --themed, not " + std::to_string(options.words);
    return std::nullopt;
  }
  if (options.themed && options.dictionary.empty()) {
    complaint = "--themed needs --dictionary LIST.txt";
    return std::nullopt;
  }
  return options;
}

}  // namespace

int RunGenerate(const Arguments& args) {
  std::string complaint;
  const auto options = ParseOptions(args, complaint);
  if (!options) {
    std::fprintf(stderr, "zoreslov-cli generate: %s\n", complaint.c_str());
    return 2;
  }

  auto dictionary = std::make_unique<Dictionary>();
  if (const int failed = LoadWordSource(options->dictionary, *dictionary)) return failed;
  auto state = std::make_unique<CrosswordState>();
  ClearCrosswordState(*state);
  state->GridSize = kStandardGridSize;

  // Nobody can press the interrupt button here: a dictionary that cannot fill
  // any layout would keep the search going forever.
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  GenerationHooks hooks;
  hooks.processEvents = ThrottledEvents([&] {
    if (std::chrono::steady_clock::now() > deadline) RequestInterrupt(*state);
  });

  RandomSource random;
  const uint32_t seed = options->seed.value_or(RandomSource::ClockSeed());
  const GenerationResult result =
      options->themed ? ComposeThemed(*state, *dictionary, seed, options->words, hooks)
                      : RunGeneration(*state, *dictionary, random, seed, [&] { return options->words; }, hooks);
  if (result.status == GenerationStatus::Interrupted) {
    std::fprintf(stderr, "zoreslov-cli generate: no crossword within %lld s\n",
                 static_cast<long long>(kTimeLimit.count()));
    return 1;
  }
  if (result.status == GenerationStatus::Failed) {
    std::fprintf(stderr, "zoreslov-cli generate: %s\n", result.message.c_str());
    return 1;
  }

  PrintCrossword(*state);
  if (!options->out.empty()) {
    for (Bytes& letter : state->EnteredLetters) letter.clear();
    const QSize picture = CrosswordPictureSize(*state);
    const FileResult saved =
        WriteCrosswordFile(QString::fromLocal8Bit(options->out), *state, PictureSize{picture.width(), picture.height()});
    if (!saved.done()) {
      std::fprintf(stderr, "zoreslov-cli generate: %s\n", saved.message.toUtf8().constData());
      return 1;
    }
  }
  return 0;
}

}  // namespace zoreslov::cli
