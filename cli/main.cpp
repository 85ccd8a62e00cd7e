#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
     "         [--dictionary СПИСОК.txt [--themed [--effort N]]]\n"
     "      новый кроссворд: сетка и списки вопросов; или K кроссвордов в файлы;\n"
     "      из своего списка слов — обычный или тематический (до 60 слов)",
     zoreslov::cli::RunGenerate},
    {"show", "show ФАЙЛ.crs|ФАЙЛ.ipuz\n      файл кроссворда (свой или ipuz): сетка и списки вопросов", zoreslov::cli::RunShow},
    {"export", "export ФАЙЛ.crs [--png СТРАНИЦА.png] [--picture РИСУНОК.png] [--pdf СТРАНИЦА.pdf] [--print]\n"
               "         [--content screen|clean|answers] [--html СТРАНИЦА.html] [--ipuz КРОССВОРД.ipuz]\n"
               "      печатная страница (как на экране, чистый бланк или ответы) или рисунок кроссворда;\n"
               "      веб-страница, на которой кроссворд разгадывают в браузере; кроссворд ipuz",
     zoreslov::cli::RunExportInModule},
};

// Loading the dictionary and indexing it make some ten megabytes of blocks
// at once, most of the run's time going to page faults, one per 4 KB touched.
// Taking every block from one heap grown ahead in huge pages turns thousands
// of faults into a few.
void PrepareHeap() {
  constexpr size_t kHeap = size_t{64} << 20;  // address space only: pages come when touched
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  mallopt(M_MMAP_THRESHOLD, kHeap);
  mallopt(M_TRIM_THRESHOLD, 4 * kHeap);
  const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
  // Grows the heap, which keeps the space (volatile: the pair is not optimised away).
  void* volatile block = std::malloc(kHeap - 4096);
  std::free(block);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = end & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Использование: zoreslov-cli КОМАНДА [ПАРАМЕТРЫ]\n"
               "               zoreslov-cli КОМАНДА --help   (справка по команде)\n"
               "               zoreslov-cli --version\n\nКоманды:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %.*s\n", int(c.usage.size()), c.usage.data());
}

}  // namespace

int main(int argc, char** argv) {
  PrepareHeap();
  // Under a file size limit a write then fails with a message, the old file
  // kept, instead of the signal ending the tool.
  std::signal(SIGXFSZ, SIG_IGN);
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
