// One function per subcommand of zoreslov-cli. Each takes the arguments after
// the subcommand's name, answers --help itself, and returns the process exit
// code: 0 done, 1 failed, 2 bad arguments. Every message is in Russian.
#pragma once

#include <string>
#include <vector>

namespace zoreslov::cli {

using Arguments = std::vector<std::string>;

int RunDictionary(const Arguments& args);
int RunGenerate(const Arguments& args);
int RunShow(const Arguments& args);
// Lives in the Qt module (see qt_module.h).
int RunExport(const Arguments& args);

}  // namespace zoreslov::cli
