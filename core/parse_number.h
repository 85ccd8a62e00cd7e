#pragma once

#include <cstdint>
#include <string_view>

namespace zoreslov {

// Text to a signed 32-bit integer: "," is taken as the decimal point, the
// longest numeric prefix (after leading white space) is converted whatever the
// locale, the value is truncated toward zero and clamped to the int32 range;
// text without a number gives 0.
int32_t ParseNumber(std::string_view text);

}  // namespace zoreslov
