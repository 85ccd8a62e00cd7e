/*
 * Finds and loads the drawing module at run time and hands out its table of entry points.
 * LoadModule tries two paths built from the executable's own folder, keeps the table once a module
 * with the exported function loads, and RunExportInModule forwards the export arguments through
 * that table.
 */
#include "cli/qt_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace zoreslov::cli {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // When /proc/self/exe cannot be read, the empty folder leaves each candidate as the bare module
  // name.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

const ModuleEntries* LoadModule() {
  static const ModuleEntries* entries = nullptr;
  // Only a successful load is cached, so after a failure each call tries both paths again and
  // prints the reasons again.
  if (entries) return entries;
  const std::filesystem::path folder = ExecutableFolder();
  std::string tried;
  for (const std::filesystem::path& candidate :
       {folder / ZORESLOV_QT_MODULE, folder / ZORESLOV_QT_MODULE_FROM_BIN / ZORESLOV_QT_MODULE}) {
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      tried += std::string("\n  ") + dlerror();
      continue;
    }
    if (const auto get = reinterpret_cast<const ModuleEntries* (*)()>(dlsym(module, "zoreslov_cli_module"))) {
      entries = get();
      return entries;
    }
    tried += "\n  " + candidate.string() + ": нет точки входа";
  }
  std::fprintf(stderr, "zoreslov-cli: не загружается модуль рисования:%s\n", tried.c_str());
  return nullptr;
}

int RunExportInModule(const Arguments& args) {
  const ModuleEntries* module = LoadModule();
  return module ? module->runExport(args) : 1;
}

}  // namespace zoreslov::cli
