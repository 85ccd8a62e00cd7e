#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "cli/commands.h"

namespace {

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const zoreslov::cli::Arguments&);
};

constexpr Command kCommands[] = {
    {"dictionary", "dictionary\n      statistics of the built-in dictionary", zoreslov::cli::RunDictionary},
    {"generate", "generate --words N [--seed S] [--out FILE.crs]\n      a new crossword: grid and clue lists",
     zoreslov::cli::RunGenerate},
    {"show", "show FILE.crs\n      a crossword file: grid and clue lists", zoreslov::cli::RunShow},
    {"export", "export FILE.crs [--png PAGE.png] [--picture PICTURE.png] [--pdf PAGE.pdf] [--print] "
               "[--content screen|clean|answers]\n"
               "      the printed page (as on screen, a clean copy or the answer key) or the picture",
     zoreslov::cli::RunExport},
};

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: zoreslov-cli COMMAND [ARGS]\n\ncommands:\n");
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
  std::fprintf(stderr, "zoreslov-cli: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
