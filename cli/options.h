// The options of a subcommand as a table: "--name VALUE" pairs and switches,
// checked against the table and listed by its help text, so that a command
// gains an option by adding one row and one case where it reads the value.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"

namespace zoreslov::cli {

struct Option {
  std::string_view name;   // "--words"
  std::string_view value;  // what follows it, as shown in the help ("N"); empty for a switch
  std::string_view help;   // one line
};

// The options in the order given, each with its value ("" for a switch), or
// nullopt with a one-line complaint for an argument the table does not know
// or an option without its value.
std::optional<std::vector<std::pair<std::string_view, std::string>>> ParseOptions(
    const Arguments& args, std::span<const Option> table, std::string& complaint);

// True when the arguments ask for the command's help.
bool WantsHelp(const Arguments& args);

// "usage", an empty line, then the option table, one option per line.
void PrintHelp(std::FILE* out, std::string_view usage, std::span<const Option> table);

// A whole number of the given type, nothing else in the text.
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);

}  // namespace zoreslov::cli
