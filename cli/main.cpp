#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "cli/commands.h"
#include "cli/qt_module.h"
#include "zoreslov_version.h"

namespace {

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const zoreslov::cli::Arguments&);
};

constexpr Command kCommands[] = {
    {"dictionary", "dictionary\n      сведения о встроенном словаре", zoreslov::cli::RunDictionary},
    {"generate",
     "generate --words N [--seed S] [--out ФАЙЛ.crs] [--count K --out-dir ПАПКА] [--pdf] [--force]\n"
     "      новый кроссворд: сетка и списки вопросов; или K кроссвордов в файлы",
     zoreslov::cli::RunGenerate},
    {"show", "show ФАЙЛ.crs\n      файл кроссворда: сетка и списки вопросов", zoreslov::cli::RunShowInModule},
    {"export", "export ФАЙЛ.crs [--png СТРАНИЦА.png] [--picture РИСУНОК.png] [--pdf СТРАНИЦА.pdf] [--print]\n"
               "      печатная страница или рисунок кроссворда",
     zoreslov::cli::RunExportInModule},
};

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Использование: zoreslov-cli КОМАНДА [ПАРАМЕТРЫ]\n"
               "               zoreslov-cli КОМАНДА --help   (справка по команде)\n"
               "               zoreslov-cli --version\n\nКоманды:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %.*s\n", int(c.usage.size()), c.usage.data());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("zoreslov-cli %s\n", zoreslov::kVersion);
    return 0;
  }
  zoreslov::cli::Arguments args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (c.name == name) {
      try {
        return c.run(args);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zoreslov-cli: %s\n", e.what());
        return 1;
      }
    }
  }
  std::fprintf(stderr, "zoreslov-cli: неизвестная команда «%s»\n\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
