// The windows' font. Tahoma is not known to fontconfig on Debian, but
// fonts-wine ships it; the program registers those files at start-up.
#pragma once

#include <QFont>

namespace zoreslov {

// Registers Tahoma (regular and bold) with the application; true when the
// family is then available. Without it Qt substitutes a sans-serif font.
bool RegisterApplicationFonts();

// Tahoma at a height in pixels, as the window tables give it.
QFont TahomaFont(int pixelSize, bool bold = false);

}  // namespace zoreslov
