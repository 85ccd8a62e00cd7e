// The drawing module's one entry point, looked up by name with dlsym.
#include <cstdio>
#include <exception>

#include "cli/commands.h"

extern "C" __attribute__((visibility("default"))) int zoreslov_cli_run_export(const zoreslov::cli::Arguments* args) {
  try {
    return zoreslov::cli::RunExport(*args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoreslov-cli: %s\n", e.what());
    return 1;
  }
}
