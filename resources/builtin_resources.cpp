#include "resources/builtin_resources.h"

extern "C" const char zoreslov_resource_1_begin[];
extern "C" const char zoreslov_resource_1_end[];

namespace zoreslov {

std::optional<std::string_view> FindBuiltInResource(std::string_view name) {
  if (name == kDictionaryResourceName) {
    return std::string_view(zoreslov_resource_1_begin,
                            static_cast<size_t>(zoreslov_resource_1_end - zoreslov_resource_1_begin));
  }
  return std::nullopt;
}

}  // namespace zoreslov
