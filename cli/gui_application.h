// Fonts and images need a GUI application, made once per process (generate
// --pdf exports many files); without a display it draws offscreen.
#pragma once

namespace zoreslov::cli {

void EnsureGuiApplication();

}  // namespace zoreslov::cli
