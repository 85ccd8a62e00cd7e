// The commands that draw (export, and generate --pdf) need Qt's graphics
// libraries, whose loading would cost every start of the tool more than the
// whole of composing a crossword. They live in a module loaded only when a
// command draws: beside the executable in the build tree, or in the
// installed private library folder relative to it.
#pragma once

#include "cli/commands.h"

namespace zoreslov::cli {

// Runs `export` with these arguments in the drawing module; 1 with a message
// on stderr when the module cannot be loaded.
int RunExportInModule(const Arguments& args);

}  // namespace zoreslov::cli
