/*
 * Parses a subcommand's arguments against its Option table, spots help requests, prints help from
 * the same rows and reads bounded whole numbers. ParseOptions walks the arguments once; a row with
 * a value takes the next argument whatever it looks like, and a row without one takes nothing.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>

namespace zoreslov::cli {

std::optional<std::vector<std::pair<std::string_view, std::string>>> ParseOptions(
    const Arguments& args, std::span<const Option> table, std::string& complaint) {
  std::vector<std::pair<std::string_view, std::string>> found;
  for (size_t i = 0; i < args.size(); ++i) {
    const auto option =
        std::find_if(table.begin(), table.end(), [&](const Option& o) { return o.name == args[i]; });
    if (option == table.end()) {
      complaint = "неизвестный параметр «" + args[i] + "»";
      return std::nullopt;
    }
    if (option->value.empty()) {
      found.emplace_back(option->name, std::string());
      continue;
    }
    if (i + 1 == args.size()) {
      complaint = "после " + std::string(option->name) + " нужно значение " + std::string(option->value);
      return std::nullopt;
    }
    // The ++i skips the value, so "--out --force" makes "--force" the file name for --out.
    found.emplace_back(option->name, args[++i]);
  }
  return found;
}

bool WantsHelp(const Arguments& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

void PrintHelp(std::FILE* out, std::string_view usage, std::span<const Option> table) {
  std::fprintf(out, "%.*s\n", int(usage.size()), usage.data());
  if (table.empty()) return;
  std::fprintf(out, "\nПараметры:\n");
  for (const Option& o : table) {
    std::string head(o.name);
    if (!o.value.empty()) head += " " + std::string(o.value);
    std::fprintf(out, "  %s\n      %.*s\n", head.c_str(), int(o.help.size()), o.help.data());
  }
  std::fprintf(out, "  --help\n      эта справка\n");
}

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Bounds are inclusive and the whole text must be digits: with 1..60, "60" passes while "61",
  // "6x", " 6" and "+6" fail, as from_chars takes no leading space or plus sign.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace zoreslov::cli
