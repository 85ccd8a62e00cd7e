// The module's one exported symbol, looked up by name with dlsym.
#include <cstdio>
#include <exception>

#include "cli/qt_module.h"

namespace zoreslov::cli {
namespace {

// An exception must not cross into the executable as anything but an exit code.
template <int (*Run)(const Arguments&)>
int Guarded(const Arguments& args) {
  try {
    return Run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoreslov-cli: %s\n", e.what());
    return 1;
  }
}

int GuardedBooklet(const std::vector<const CrosswordState*>& crosswords, const std::string& path) {
  try {
    return WriteBooklet(crosswords, path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoreslov-cli: %s\n", e.what());
    return 1;
  }
}

constexpr ModuleEntries kEntries{Guarded<RunExport>, GuardedBooklet};

}  // namespace
}  // namespace zoreslov::cli

extern "C" __attribute__((visibility("default"))) const zoreslov::cli::ModuleEntries* zoreslov_cli_module() {
  return &zoreslov::cli::kEntries;
}
