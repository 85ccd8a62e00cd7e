// Runs a shell command for the end-to-end tests and keeps what it printed.
#pragma once

#include <string>

namespace zoreslov::testing {

struct CommandOutput {
  int exitCode = -1;  // −1 when the command did not exit normally
  std::string out;
  std::string err;
};

// Runs `command` through the shell; stderr goes through `stderrFile` (any
// writable path, overwritten) into `err`.
CommandOutput RunCommand(const std::string& command, const std::string& stderrFile);

}  // namespace zoreslov::testing
