/*
 * Runs the export command inside the drawing module, which is loaded on first use. The module is
 * looked for beside the executable and then through a folder given relative to it. The entry point
 * found by name is kept in a static, so later calls skip loading. The arguments pass by pointer
 * across the C boundary.
 */
#include "cli/render_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace zoreslov::cli {
namespace {

using ExportEntry = int (*)(const Arguments*);

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int RunExportInModule(const Arguments& args) {
  static ExportEntry entry = nullptr;
  if (!entry) {
    const std::filesystem::path folder = ExecutableFolder();
    std::string tried;
    for (const std::filesystem::path& candidate :
         {folder / ZORESLOV_RENDER_MODULE, folder / ZORESLOV_RENDER_MODULE_FROM_BIN / ZORESLOV_RENDER_MODULE}) {
      void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        tried += std::string("\n  ") + dlerror();
        continue;
      }
      entry = reinterpret_cast<ExportEntry>(dlsym(module, "zoreslov_cli_run_export"));
      // A module that loads but lacks the symbol leaves entry null, so the loop goes on to the
      // next candidate.
      if (entry) break;
    }
    if (!entry) {
      std::fprintf(stderr, "zoreslov-cli: не загружается модуль рисования, без него нет экспорта:%s\n",
                   tried.c_str());
      return 1;
    }
  }
  return entry(&args);
}

}  // namespace zoreslov::cli
