/*
 * Runs a shell command through popen, reading standard output from the pipe until end of file.
 * Standard error is redirected by the shell into a file and read back after pclose, when the
 * command has ended.
 */
#include "tests/support/run_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zoreslov::testing {

CommandOutput RunCommand(const std::string& command, const std::string& stderrFile) {
  CommandOutput result;
  FILE* pipe = popen((command + " 2>'" + stderrFile + "'").c_str(), "r");
  // If popen fails, the result keeps exitCode -1 and empty out and err.
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit status, so it reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(stderrFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  result.err = text.str();
  return result;
}

}  // namespace zoreslov::testing
