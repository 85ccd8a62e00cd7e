// What the tool draws (the printed page as PNG or PDF, the picture, the page
// on a printer) lives in a module loaded only when a command needs it:
// loading Qt's libraries would cost every start of the tool more than
// composing a crossword does. Reading and writing crossword files need no Qt.
// The module lies beside the executable in the build tree and in the
// package's private library folder once installed.
#pragma once

#include "cli/commands.h"

namespace zoreslov::cli {

struct ModuleEntries {
  int (*runExport)(const Arguments& args);
};

// The module's entry points, loaded once; nullptr, with the reason on stderr,
// when the module cannot be loaded.
const ModuleEntries* LoadModule();

int RunExportInModule(const Arguments& args);

}  // namespace zoreslov::cli
