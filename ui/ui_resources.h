// The pictures and the help text compiled into the windows library.
#pragma once

namespace zoreslov {

// Makes them readable under ":/zoreslov/"; a static library has to ask.
void InitUiResources();

}  // namespace zoreslov
