/*
 * Runs the show subcommand: reads one crossword file and prints it as the full crossword, a
 * solver's sheet or the answers. The two switches and the file name are picked out by hand rather
 * than through ParseOptions, so the option table only feeds the help text. Printing starts only
 * after the file reads with Done; the exit codes are 0 printed, 1 unreadable file and 2 bad
 * arguments.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/print_crossword.h"
#include "persistence/crossword_file.h"

namespace zoreslov::cli {
namespace {

constexpr Option kOptions[] = {
    {"--sheet", "", "лист для решающего: клетки сетки с номерами, вопросы с длиной слов и общие буквы, "
                    "без единой буквы ответов"},
    {"--answers", "", "ответы по номерам, чтобы проверить решение"},
};

}  // namespace

int RunShow(const Arguments& args) {
  // Help wins over all else: "show a b --sheet --answers -h" prints help and returns 0 without
  // checking the switches or the files.
  if (WantsHelp(args)) {
    PrintHelp(stdout,
              "Использование: zoreslov-cli show ФАЙЛ.crs|ФАЙЛ.ipuz [--sheet | --answers]\n\n"
              "Печатает сетку и списки вопросов кроссворда из файла (UTF-8), как generate.\n"
              "Читает и кроссворды ipuz из других программ.",
              kOptions);
    return 0;
  }
  std::vector<std::string> files;
  enum class Form { Crossword, Sheet, Answers } form = Form::Crossword;
  for (const std::string& arg : args) {
    if (arg == "--sheet" || arg == "--answers") {
      // A second switch is refused even when it repeats the first, so "--sheet --sheet" also
      // returns 2.
      if (form != Form::Crossword) {
        std::fprintf(stderr, "zoreslov-cli show: --sheet и --answers вместе не задаются\n");
        return 2;
      }
      form = arg == "--sheet" ? Form::Sheet : Form::Answers;
    } else {
      // Any other argument counts as a file, so an unknown option such as "--foo" fails the count
      // check below.
      files.push_back(arg);
    }
  }
  if (files.size() != 1) {
    std::fprintf(stderr, "zoreslov-cli show: нужен один файл кроссворда\n");
    return 2;
  }
  auto state = std::make_unique<CrosswordState>();
  PictureSize size;
  const FileResult result = ReadCrosswordFile(files[0], *state, size);
  switch (result.status) {
    case FileStatus::Done:
      break;
    case FileStatus::NotFound:
      std::fprintf(stderr, "zoreslov-cli show: нет файла «%s»\n", files[0].c_str());
      return 1;
    case FileStatus::Refused:
    case FileStatus::Failed:
      std::fprintf(stderr, "zoreslov-cli show: %s\n", result.message.c_str());
      return 1;
  }
  switch (form) {
    case Form::Crossword:
      PrintCrossword(*state);
      break;
    case Form::Sheet:
      PrintSolverSheet(*state);
      break;
    case Form::Answers:
      PrintAnswers(*state);
      break;
  }
  return 0;
}

}  // namespace zoreslov::cli
