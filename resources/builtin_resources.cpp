/*
 * Looks up the dictionary text and its level table among byte ranges linked into the executable,
 * each bounded by a begin and an end symbol whose difference gives the view's length; any other
 * name gives nullopt.
 */
#include "resources/builtin_resources.h"

extern "C" const char zoreslov_resource_1_begin[];
extern "C" const char zoreslov_resource_1_end[];
extern "C" const char zoreslov_levels_begin[];
extern "C" const char zoreslov_levels_end[];

namespace zoreslov {

std::optional<std::string_view> FindBuiltInResource(std::string_view name) {
  if (name == kDictionaryResourceName) {
    return std::string_view(zoreslov_resource_1_begin,
                            static_cast<size_t>(zoreslov_resource_1_end - zoreslov_resource_1_begin));
  }
  if (name == kDictionaryLevelsResourceName) {
    return std::string_view(zoreslov_levels_begin, static_cast<size_t>(zoreslov_levels_end - zoreslov_levels_begin));
  }
  return std::nullopt;
}

}  // namespace zoreslov
