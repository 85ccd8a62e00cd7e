// The booklet of generate --booklet, written in the drawing module.
#include <unistd.h>

#include <cstdio>

#include "cli/gui_application.h"
#include "cli/qt_module.h"
#include "render/page_printing.h"

namespace zoreslov::cli {

// Ensures a GUI application exists before drawing, then passes the crosswords to SaveBookletAsPdf
// with the standard page layout. Returns 0 when the booklet is printed; otherwise it prints the
// result's message and returns 1.
int WriteBooklet(const std::vector<const CrosswordState*>& crosswords, const std::string& path) {
  EnsureGuiApplication();
  const bool terminal = isatty(STDERR_FILENO);
  const int count = int(crosswords.size());
  // Reports each finished page by rewriting one stderr line, and only when stderr is a terminal.
  const auto progress = [&](int done) {
    if (!terminal) return;
    std::fprintf(stderr, "\rБуклет: страница кроссворда %d из %d", done, count);
    std::fflush(stderr);
  };
  const PrintResult written = SaveBookletAsPdf(crosswords, QString::fromLocal8Bit(path.c_str()), StandardPageLayout(),
                                               progress);
  if (terminal) std::fprintf(stderr, "\n");
  if (written.status == PrintStatus::Printed) return 0;
  std::fprintf(stderr, "zoreslov-cli generate: %s\n", written.message.toUtf8().constData());
  return 1;
}

}  // namespace zoreslov::cli
