/*
 * Implements the generate command: it composes one crossword or a numbered batch, from the
 * built-in dictionary at a level or from a word list. The result is printed, saved as .crs files
 * with optional PDF pages, or collected into one booklet PDF. ReadOptions turns the arguments into
 * GenerateOptions and rejects conflicting combinations. Targets lists the files to write, and
 * every one of them is checked for existence before any work starts. Generate composes each
 * crossword k on its own from seed + k, either by the fill over a WordIndex or by the themed
 * placement. The drawing module needed for pages and the booklet is loaded before the first
 * crossword.
 */
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/print_crossword.h"
#include "cli/qt_module.h"
#include "cli/word_source.h"
#include "core/picture_geometry.h"
#include "core/run_control.h"
#include "core/cp1251.h"
#include "core/themed_placement.h"
#include "core/word_index.h"
#include "persistence/crossword_file.h"
#include "persistence/system_error_text.h"
#include "core/word_list.h"

namespace zoreslov::cli {
namespace {

// Limit on each fill search; the same value is printed when a search runs out of time.
constexpr std::chrono::seconds kTimeLimit{60};
constexpr int kMaxCount = 9999;  // file names have four digits
// Upper bound of --effort, which multiplies the themed search's default budget.
constexpr int kMaxEffort = 100;

constexpr std::string_view kUsage =
    "Использование: zoreslov-cli generate --words N [--seed S] [--out ФАЙЛ.crs] [--pdf] [--force]\n"
    "                                     [--level easy|normal|hard | --dictionary СПИСОК.txt [--themed]]\n"
    "                                     [--layout newspaper|parts]\n"
    "               zoreslov-cli generate --words N --count K --out-dir ПАПКА [--seed S] [--pdf] [--force]\n"
    "               zoreslov-cli generate --words N --count K --booklet БУКЛЕТ.pdf [--level easy|normal|hard]\n"
    "                                     [--seed S] [--force]\n"
    "\n"
    "Составляет кроссворд из встроенного словаря (или из своего списка слов) и\n"
    "печатает его сетку и списки вопросов (UTF-8). Слова в сетке стоят как в\n"
    "газете: соприкасаются только там, где пересекаются, и почти каждое\n"
    "пересекает не меньше двух других (--layout parts — прежняя раскладка, где\n"
    "слова могут примыкать друг к другу). С --out-dir составляет K кроссвордов\n"
    "за один запуск и записывает их в ПАПКА/0001.crs, ПАПКА/0002.crs, …,\n"
    "печатая путь каждого файла: K-й кроссворд составлен с зерном S + K − 1,\n"
    "то есть такой же, как у generate --seed S+K−1; без --seed первой строкой\n"
    "печатается взятое зерно.\n"
    "С --booklet K кроссвордов ложатся в один PDF: каждый на своей странице чистым\n"
    "бланком, в конце ответы, по шесть на странице, под номерами кроссвордов.\n"
    "Существующий файл без --force не перезаписывается: если хоть один из\n"
    "файлов уже есть, ничего не записывается.";

static_assert(kEnoughWordsForFill == 1000, "the help of --dictionary states the number");

constexpr Option kOptions[] = {
    {"--words", "N", "число слов, от 5 до 20, с --themed до 60 (обязательно)"},
    {"--seed", "S", "зерно случайных чисел, от 0 до 4294967295; без него берётся от часов"},
    {"--out", "ФАЙЛ.crs", "сохранить кроссворд в файл"},
    {"--count", "K", "сколько кроссвордов составить, от 1 до 9999 (с --out-dir или --booklet)"},
    {"--booklet", "БУКЛЕТ.pdf", "все K кроссвордов одним PDF: бланки, а в конце ответы к ним"},
    {"--out-dir", "ПАПКА", "папка для файлов 0001.crs, 0002.crs, …; создаётся, если её нет"},
    {"--pdf", "", "рядом с каждым файлом .crs — его печатная страница в PDF"},
    {"--effort", "N", "с --themed: искать тематический кроссворд в N раз дольше обычного (около секунды на 20 слов), от 1 до 100"},
    {"--force", "", "перезаписывать существующие файлы"},
    {"--dictionary", "СПИСОК.txt",
     "слова и вопросы из своего списка («СЛОВО - вопрос» в строке); без --themed в нём нужно не меньше 1000 "
     "слов от 3 до 9 букв"},
    {"--themed", "", "тематический кроссворд: слова списка ставятся крест-накрест (с --dictionary)"},
    {"--layout", "РАСКЛАДКА",
     "newspaper — слова касаются только на пересечениях (по умолчанию), parts — прежняя раскладка, где слова "
     "могут примыкать друг к другу"},
    {"--title", "ЗАГОЛОВОК", "свой заголовок кроссворда (вместо строки «# Заголовок: …» списка)"},
    {"--level", "УРОВЕНЬ",
     "уровень встроенного словаря: easy — лёгкий (известные слова), normal — обычный (по умолчанию), "
     "hard — трудный (весь словарь)"},
};

// The parsed command line; the combinations ReadOptions rejects never reach the rest of the
// command.
struct GenerateOptions {
  int words = 0;
  std::optional<uint32_t> seed;
  std::string out;     // one crossword file, or empty
  int count = 0;       // 0: one crossword, printed
  std::string outDir;  // batch folder, or empty
  std::string booklet;  // one PDF of all the batch's crosswords, or empty
  bool pdf = false;
  bool force = false;
  std::optional<int> effort;  // the themed search's budget, a multiple of the default
  std::string dictionary;  // a word list instead of the built-in dictionary, or empty
  bool themed = false;     // the themed placement instead of the fill
  std::optional<Bytes> title;  // Windows-1251, normalised
  std::optional<DictionaryLevel> level;  // of the built-in dictionary
  std::optional<LayoutRule> layout;      // of the fill; the themed placement has its own
};

// The options, or a one-line complaint.
std::optional<GenerateOptions> ReadOptions(const Arguments& args, std::string& complaint) {
  // Unknown names and malformed arguments are left to ParseOptions, which receives the same
  // complaint string.
  const auto found = ParseOptions(args, kOptions, complaint);
  if (!found) return std::nullopt;
  GenerateOptions options;
  for (const auto& [name, value] : *found) {
    if (name == "--words") {
      // This range already allows the themed maximum. The limit without --themed is checked once
      // all options are read, because --themed may come later in the arguments.
      const auto words = ParseWholeNumber(value, kMinWordCount, kMaxThemedWords);
      if (!words) {
        complaint = "--words: нужно целое число от " + std::to_string(kMinWordCount) + " до " +
                    std::to_string(kMaxWordCount) + " (с --themed до " + std::to_string(kMaxThemedWords) +
                    "), а не «" + value + "»";
        return std::nullopt;
      }
      options.words = static_cast<int>(*words);
    } else if (name == "--seed") {
      // Every 32-bit value is a valid seed, 0 included.
      const auto seed = ParseWholeNumber(value, 0, UINT32_MAX);
      if (!seed) {
        complaint = "--seed: нужно целое число от 0 до 4294967295, а не «" + value + "»";
        return std::nullopt;
      }
      options.seed = static_cast<uint32_t>(*seed);
    } else if (name == "--out") {
      options.out = value;
    } else if (name == "--count") {
      const auto count = ParseWholeNumber(value, 1, kMaxCount);
      if (!count) {
        complaint = "--count: нужно целое число от 1 до " + std::to_string(kMaxCount) + ", а не «" + value + "»";
        return std::nullopt;
      }
      options.count = static_cast<int>(*count);
    } else if (name == "--out-dir") {
      options.outDir = value;
    } else if (name == "--booklet") {
      options.booklet = value;
    } else if (name == "--pdf") {
      options.pdf = true;
    } else if (name == "--force") {
      options.force = true;
    } else if (name == "--effort") {
      const auto effort = ParseWholeNumber(value, 1, kMaxEffort);
      if (!effort) {
        complaint = "--effort: нужно целое число от 1 до " + std::to_string(kMaxEffort) + ", а не «" + value + "»";
        return std::nullopt;
      }
      options.effort = static_cast<int>(*effort);
    } else if (name == "--dictionary") {
      options.dictionary = value;
    } else if (name == "--themed") {
      options.themed = true;
    } else if (name == "--layout") {
      if (value == "newspaper") {
        options.layout = LayoutRule::Newspaper;
      } else if (value == "parts") {
        options.layout = LayoutRule::Original;
      } else {
        complaint = "--layout: нужна раскладка newspaper или parts, а не «" + value + "»";
        return std::nullopt;
      }
    } else if (name == "--title") {
      const auto title = Utf8ToCp1251Strict(value);
      if (!title) {
        complaint = "--title: в заголовке есть знаки, которых нет в кодировке кроссворда (Windows-1251)";
        return std::nullopt;
      }
      // The title must convert strictly to Windows-1251, and it is stored normalised in that
      // encoding.
      options.title = NormalisedTitle(*title);
    } else if (name == "--level") {
      options.level = ParseLevelKey(value);
      if (!options.level) {
        complaint = "--level: нужен уровень easy, normal или hard, а не «" + value + "»";
        return std::nullopt;
      }
    }
  }
  // The cross-option checks run in this order, and only the first one that fails is reported. The
  // complaint stays empty when all of them pass.
  if (options.words == 0) {
    complaint = "нужен параметр --words N";
  } else if (!options.themed && options.words > kMaxWordCount) {
    complaint = "--words: без --themed нужно целое число от " + std::to_string(kMinWordCount) + " до " +
                std::to_string(kMaxWordCount) + ", а не " + std::to_string(options.words);
  } else if (options.level && !options.dictionary.empty()) {
    complaint = "--level выбирает слова встроенного словаря и не задаётся вместе с --dictionary";
  } else if (options.themed && options.dictionary.empty()) {
    complaint = "--themed задаётся вместе с --dictionary СПИСОК.txt";
  } else if (options.layout && options.themed) {
    complaint = "--layout задаётся без --themed: тематический кроссворд раскладывается по-своему, всегда как в газете";
  } else if (options.effort && !options.themed) {
    complaint = "--effort задаётся вместе с --themed";
  } else if (!options.out.empty() && !options.outDir.empty()) {
    complaint = "--out и --out-dir вместе не задаются";
  } else if (options.count > 0 && options.outDir.empty() && options.booklet.empty()) {
    complaint = "--count K задаётся вместе с --out-dir ПАПКА или --booklet БУКЛЕТ.pdf";
  } else if (!options.booklet.empty() && !options.out.empty()) {
    complaint = "--booklet и --out вместе не задаются";
  } else if (options.pdf && options.out.empty() && options.outDir.empty()) {
    complaint = "--pdf задаётся вместе с --out или --out-dir";
  } else if (options.pdf && std::filesystem::path(options.out).extension() == ".pdf") {
    complaint = "с --pdf страница ляжет рядом с файлом под именем .pdf, а --out уже называет такой файл";
  }
  if (!complaint.empty()) return std::nullopt;
  // --out-dir or --booklet without --count means a batch of one.
  if ((!options.outDir.empty() || !options.booklet.empty()) && options.count == 0) options.count = 1;
  return options;
}

// A target with both paths empty is kept only in memory, for printing or for the booklet.
struct Target {
  std::filesystem::path crossword;  // empty: print only
  std::filesystem::path pdf;        // empty: no page
};

// Turns the options into the list of crossword and page paths, one per crossword to compose; the
// list's size sets how many crosswords the loop makes.
std::vector<Target> Targets(const GenerateOptions& options) {
  std::vector<Target> targets;
  // A booklet alone writes no .crs files: count empty targets, one per crossword, only drive the
  // loop.
  if (options.outDir.empty() && !options.booklet.empty()) return std::vector<Target>(size_t(options.count));
  // A single crossword goes to --out, which is empty when it is only printed, with its page beside
  // it under a .pdf extension.
  if (options.outDir.empty()) {
    Target target;
    target.crossword = options.out;
    if (options.pdf) target.pdf = std::filesystem::path(options.out).replace_extension(".pdf");
    targets.push_back(target);
    return targets;
  }
  // Batch files are numbered from 1 with four digits: --count 3 gives 0001.crs to 0003.crs, plus
  // 0001.pdf to 0003.pdf with --pdf.
  for (int k = 1; k <= options.count; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", k);
    Target target;
    target.crossword = std::filesystem::path(options.outDir) / (std::string(name) + ".crs");
    if (options.pdf) target.pdf = std::filesystem::path(options.outDir) / (std::string(name) + ".pdf");
    targets.push_back(target);
  }
  return targets;
}

// A file that is there and may not be replaced; empty when every target is free.
std::filesystem::path FirstTaken(const std::vector<Target>& targets) {
  std::error_code error;
  for (const Target& t : targets) {
    // Because of symlink_status, a link counts as taken even when the file it points to is
    // missing.
    for (const auto& path : {t.crossword, t.pdf}) {
      if (!path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error))) return path;
    }
  }
  return {};
}

// `index` is null for the themed placement, which does not use it.
bool Generate(CrosswordState& state, const Dictionary& dictionary, const WordIndex* index, uint32_t seed, int words,
              int effort, LayoutRule layout) {
  // The state is cleared and given the standard grid size for every crossword, because one state
  // is reused across a batch.
  ClearCrosswordState(state);
  state.GridSize = kStandardGridSize;
  // Nobody can press the interrupt button here: a dictionary that cannot fill
  // any layout would keep the search going forever. The themed search ends
  // by itself once its budget is spent.
  SearchDeadline deadline(state, kTimeLimit);
  GenerationHooks hooks;
  // Only the fill checks the deadline through processEvents; the themed placement gets the hooks
  // without it.
  if (index) hooks.processEvents = deadline.hook();
  RandomSource random;
  // Which search runs depends only on whether an index was given. With one, RunGeneration runs
  // with a constant word count and the chosen layout; without one, ComposeThemed runs with the
  // effort multiple.
  const GenerationResult result = index ? RunGeneration(state, *index, random, seed, [&] { return words; }, hooks, layout)
                                        : ComposeThemed(state, dictionary, seed, words, effort, hooks);
  // An interrupted fill means the deadline ran out, and the message names the time limit and the
  // seed. A failed search prints its own message.
  if (result.status == GenerationStatus::Interrupted) {
    std::fprintf(stderr, "zoreslov-cli generate: кроссворд не составился за %lld с (зерно %u)\n",
                 static_cast<long long>(kTimeLimit.count()), seed);
    return false;
  }
  if (result.status == GenerationStatus::Failed) {
    std::fprintf(stderr, "zoreslov-cli generate: %s\n", result.message.c_str());
    return false;
  }
  return true;
}

bool Save(CrosswordState& state, const Target& target, bool force) {
  // Checked again here: a file may have appeared while the batch ran.
  if (const auto taken = FirstTaken({target}); !force && !taken.empty()) {
    std::fprintf(stderr, "zoreslov-cli generate: файл «%s» уже есть; --force перезапишет его\n", taken.c_str());
    return false;
  }
  // Typed letters are cleared before writing, so every saved file holds an unsolved crossword.
  for (Bytes& letter : state.EnteredLetters) letter.clear();
  // The picture size the crossword draws at, as the solving window saves it.
  const PictureExtent picture = CroppedPictureExtent(state);
  const FileResult saved = WriteCrosswordFile(target.crossword, state, PictureSize{picture.width, picture.height});
  if (!saved.done()) {
    std::fprintf(stderr, "zoreslov-cli generate: %s\n", saved.message.c_str());
    return false;
  }
  // The page is drawn from the file just written, exactly as export draws it
  // (the module was loaded before the first crossword).
  return target.pdf.empty() || LoadModule()->runExport({target.crossword.string(), "--pdf", target.pdf.string()}) == 0;
}

}  // namespace

int RunGenerate(const Arguments& args) {
  if (WantsHelp(args)) {
    PrintHelp(stdout, kUsage, kOptions);
    return 0;
  }
  std::string complaint;
  const auto options = ReadOptions(args, complaint);
  if (!options) {
    std::fprintf(stderr, "zoreslov-cli generate: %s\n", complaint.c_str());
    return 2;
  }

  // The booklet file joins the checked paths. Without --force, a batch writes nothing when any of
  // its .crs files, .pdf files or the booklet already exists.
  const std::vector<Target> targets = Targets(*options);
  std::vector<Target> written = targets;
  if (!options->booklet.empty()) written.push_back(Target{options->booklet, {}});
  if (const auto taken = FirstTaken(written); !options->force && !taken.empty()) {
    std::fprintf(stderr, "zoreslov-cli generate: файл «%s» уже есть; --force перезапишет его\n", taken.c_str());
    return 1;
  }
  // Only the pages need the drawing module: without it nothing is written.
  if ((options->pdf || !options->booklet.empty()) && !LoadModule()) return 1;
  if (!options->outDir.empty()) {
    std::error_code error;
    // The folder and any missing parents are created; a folder that already exists is not an
    // error.
    std::filesystem::create_directories(options->outDir, error);
    if (error) {
      std::fprintf(stderr, "zoreslov-cli generate: папка «%s» не создаётся: %s\n", options->outDir.c_str(),
                   SystemErrorText(error.value()).c_str());
      return 1;
    }
  }

  Dictionary dictionary;
  Bytes listTitle;
  // LoadWordSource returns a nonzero exit code on failure, and the command returns that code.
  if (const int failed = LoadWordSource(options->dictionary, options->level.value_or(kDefaultLevel), options->themed,
                                        dictionary, &listTitle)) {
    return failed;
  }
  std::optional<WordIndex> index;
  // The word index is built only for the fill; the themed placement takes the dictionary itself.
  if (!options->themed) index.emplace(dictionary);

  // Without --seed the seed comes from the clock, and a batch prints it first, since crossword k
  // depends only on seed + k. The sum wraps modulo 2^32 as unsigned arithmetic.
  const uint32_t seed = options->seed.value_or(RandomSource::ClockSeed());
  const bool batch = !options->outDir.empty() || !options->booklet.empty();
  if (batch && !options->seed) std::printf("Зерно: %u\n", seed);
  auto state = std::make_unique<CrosswordState>();
  // The booklet keeps its own copy of each crossword, because state is overwritten by the next
  // one.
  std::vector<std::unique_ptr<CrosswordState>> booklet;
  // Progress lines go to stderr only when it is a terminal, so redirected output stays free of
  // them.
  const bool terminal = isatty(STDERR_FILENO);
  for (size_t k = 0; k < targets.size(); ++k) {
    // Each crossword of a batch is the one its own seed gives alone.
    if (!Generate(*state, dictionary, index ? &*index : nullptr, seed + static_cast<uint32_t>(k), options->words,
                  options->effort.value_or(1), options->layout.value_or(LayoutRule::Newspaper))) {
      return 1;
    }
    // A --title given on the command line replaces the word list's title for every crossword.
    state->Title = options->title.value_or(listTitle);
    // A single crossword is printed to stdout; a batch prints only the paths it writes.
    if (!batch) PrintCrossword(*state);
    if (!targets[k].crossword.empty()) {
      // Save stops the run at the first failure, and the earlier files of the batch stay in place.
      if (!Save(*state, targets[k], options->force)) return 1;
      if (batch) {
        std::printf("%s\n", targets[k].crossword.c_str());
        if (!targets[k].pdf.empty()) std::printf("%s\n", targets[k].pdf.c_str());
        std::fflush(stdout);
      }
    }
    if (!options->booklet.empty()) {
      for (Bytes& letter : state->EnteredLetters) letter.clear();
      booklet.push_back(std::make_unique<CrosswordState>(*state));
      // A hundred crosswords take a while: the terminal shows how far it got.
      if (terminal) {
        // A carriage return rewrites the same line. After the last crossword, for example 100 of
        // 100, a newline ends the line.
        std::fprintf(stderr, "\rСоставлено кроссвордов: %zu из %zu", k + 1, targets.size());
        if (k + 1 == targets.size()) std::fprintf(stderr, "\n");
        std::fflush(stderr);
      }
    }
  }
  if (!options->booklet.empty()) {
    std::vector<const CrosswordState*> crosswords;
    for (const auto& crossword : booklet) crosswords.push_back(crossword.get());
    // All crosswords are composed before the booklet is drawn, and its path is printed only when
    // writeBooklet returns 0.
    if (LoadModule()->writeBooklet(crosswords, options->booklet) != 0) return 1;
    std::printf("%s\n", options->booklet.c_str());
  }
  return 0;
}

}  // namespace zoreslov::cli
