#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/print_crossword.h"
#include "persistence/crossword_file.h"

namespace zoreslov::cli {

int RunShow(const Arguments& args) {
  if (WantsHelp(args)) {
    PrintHelp(stdout,
              "Использование: zoreslov-cli show ФАЙЛ.crs\n\n"
              "Печатает сетку и списки вопросов кроссворда из файла (UTF-8), как generate.",
              {});
    return 0;
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "zoreslov-cli show: нужен один файл кроссворда\n");
    return 2;
  }
  auto state = std::make_unique<CrosswordState>();
  PictureSize size;
  const FileResult result = ReadCrosswordFile(args[0], *state, size);
  switch (result.status) {
    case FileStatus::Done:
      break;
    case FileStatus::NotFound:
      std::fprintf(stderr, "zoreslov-cli show: нет файла «%s»\n", args[0].c_str());
      return 1;
    case FileStatus::Refused:
    case FileStatus::Failed:
      std::fprintf(stderr, "zoreslov-cli show: %s\n", result.message.c_str());
      return 1;
  }
  PrintCrossword(*state);
  return 0;
}

}  // namespace zoreslov::cli
