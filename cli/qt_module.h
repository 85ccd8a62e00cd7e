// What the tool does with Qt (reading and writing crossword files, drawing,
// printing) lives in a module loaded only when a command needs it: loading
// Qt's libraries would cost every start of the tool more than composing a
// crossword does. The module lies beside the executable in the build tree
// and in the package's private library folder once installed.
#pragma once

#include <string>

#include "cli/commands.h"
#include "core/crossword_state.h"

namespace zoreslov::cli {

struct ModuleEntries {
  int (*runShow)(const Arguments& args);
  int (*runExport)(const Arguments& args);
  // Writes the crossword file with the picture size its crossword draws at;
  // false with a Russian message when the file cannot be written.
  bool (*writeCrossword)(const CrosswordState& state, const std::string& path, std::string& message);
};

// The module's entry points, loaded once; nullptr, with the reason on stderr,
// when the module cannot be loaded.
const ModuleEntries* LoadModule();

int RunShowInModule(const Arguments& args);
int RunExportInModule(const Arguments& args);

}  // namespace zoreslov::cli
