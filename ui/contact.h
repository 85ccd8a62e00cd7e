// Who to write to about the program: shown under the title picture of the
// main window and at the end of the help text. The one place to change them.
#pragma once

namespace zoreslov {

inline constexpr const char* kContactNameUtf8 = "Зореслов, 2019 г.";
inline constexpr const char* kContactAddress = "zoreslov@example.org";

// The main window's contact line: name, year and address on one line.
inline constexpr const char* kContactLineUtf8 = "Зореслов, 2019 г.   zoreslov@example.org";

}  // namespace zoreslov
