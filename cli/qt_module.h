// What the tool draws (the printed page as PNG or PDF, the picture, the page
// on a printer) lives in a module loaded only when a command needs it:
// loading Qt's libraries would cost every start of the tool more than
// composing a crossword does. Reading and writing crossword files need no Qt.
// The module lies beside the executable in the build tree and in the
// package's private library folder once installed.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/crossword_state.h"

namespace zoreslov::cli {

struct ModuleEntries {
  int (*runExport)(const Arguments& args);
  // One PDF: each crossword's clean copy, then their answer keys.
  int (*writeBooklet)(const std::vector<const CrosswordState*>& crosswords, const std::string& path);
};

int WriteBooklet(const std::vector<const CrosswordState*>& crosswords, const std::string& path);

// The module's entry points, loaded once; nullptr, with the reason on stderr,
// when the module cannot be loaded.
const ModuleEntries* LoadModule();

int RunExportInModule(const Arguments& args);

}  // namespace zoreslov::cli
