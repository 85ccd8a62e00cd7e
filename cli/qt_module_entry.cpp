// The module's one exported symbol, looked up by name with dlsym.
#include <QString>
#include <cstdio>
#include <exception>

#include "cli/qt_module.h"
#include "persistence/crossword_file.h"
#include "render/crossword_picture.h"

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

bool WriteCrossword(const CrosswordState& state, const std::string& path, std::string& message) {
  const QSize picture = CrosswordPictureSize(state);
  const FileResult saved =
      WriteCrosswordFile(QString::fromLocal8Bit(path), state, PictureSize{picture.width(), picture.height()});
  if (!saved.done()) message = saved.message.toStdString();
  return saved.done();
}

constexpr ModuleEntries kEntries{Guarded<RunShow>, Guarded<RunExport>, WriteCrossword};

}  // namespace
}  // namespace zoreslov::cli

extern "C" __attribute__((visibility("default"))) const zoreslov::cli::ModuleEntries* zoreslov_cli_module() {
  return &zoreslov::cli::kEntries;
}
