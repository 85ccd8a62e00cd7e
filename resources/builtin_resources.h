#pragma once

#include <optional>
#include <string_view>

namespace zoreslov {

inline constexpr std::string_view kDictionaryResourceName = "Resource_1";
// How many lines of the dictionary text each difficulty level takes.
inline constexpr std::string_view kDictionaryLevelsResourceName = "DictionaryLevels";

// A resource built into the executable, by name; nullopt when there is none.
std::optional<std::string_view> FindBuiltInResource(std::string_view name);

}  // namespace zoreslov
