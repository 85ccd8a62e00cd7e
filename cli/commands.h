// One function per subcommand of zoreslov-cli. Each takes the arguments after
// the subcommand's name and returns the process exit code: 0 done, 1 failed,
// 2 bad arguments.
#pragma once

#include <string>
#include <vector>

namespace zoreslov::cli {

using Arguments = std::vector<std::string>;

int RunDictionary(const Arguments& args);
int RunGenerate(const Arguments& args);
int RunShow(const Arguments& args);
int RunExport(const Arguments& args);

}  // namespace zoreslov::cli
