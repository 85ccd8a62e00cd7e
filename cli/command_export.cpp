#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "core/clue_text.h"
#include "core/print_content.h"
#include "persistence/crossword_file.h"
#include "render/crossword_picture.h"
#include "render/page_printing.h"
#include "render/printed_page.h"

namespace zoreslov::cli {
namespace {

struct ExportRequest {
  std::string file;
  std::optional<std::string> page;
  std::optional<std::string> picture;
  std::optional<std::string> pdf;
  bool print = false;
  PrintContent content = PrintContent::Screen;
};

// Fills `request` from the arguments; false on anything it does not know.
bool ParseExport(const Arguments& args, ExportRequest& request) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--png" && hasValue) {
      request.page = args[++i];
    } else if (a == "--picture" && hasValue) {
      request.picture = args[++i];
    } else if (a == "--pdf" && hasValue) {
      request.pdf = args[++i];
    } else if (a == "--content" && hasValue) {
      const std::optional<PrintContent> content = ParsePrintContent(args[++i]);
      if (!content) return false;
      request.content = *content;
    } else if (a == "--print") {
      request.print = true;
    } else if (!a.starts_with("--") && request.file.empty()) {
      request.file = a;
    } else {
      return false;
    }
  }
  return !request.file.empty() && (request.page || request.picture || request.pdf || request.print);
}

bool SaveImage(const QImage& image, const std::string& path) {
  if (image.save(QString::fromLocal8Bit(path), "PNG")) return true;
  std::fprintf(stderr, "zoreslov-cli export: cannot write '%s'\n", path.c_str());
  return false;
}

bool Report(const PrintResult& result) {
  if (result.status == PrintStatus::Printed) return true;
  std::fprintf(stderr, "zoreslov-cli export: %s\n", result.message.toUtf8().constData());
  return false;
}

}  // namespace

int RunExport(const Arguments& args) {
  ExportRequest request;
  if (!ParseExport(args, request)) {
    std::fprintf(stderr,
                 "zoreslov-cli export: usage: export FILE.crs [--png PAGE.png] [--picture PICTURE.png] "
                 "[--pdf PAGE.pdf] [--print] [--content screen|clean|answers]\n");
    return 2;
  }

  // Fonts and images need a GUI application; without a display, draw offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zoreslov-cli";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  auto state = std::make_unique<CrosswordState>();
  PictureSize size;
  const FileResult read = ReadCrosswordFile(QString::fromLocal8Bit(request.file), *state, size);
  if (read.status == FileStatus::NotFound) {
    std::fprintf(stderr, "zoreslov-cli export: no file '%s'\n", request.file.c_str());
    return 1;
  }
  if (!read.done()) {
    std::fprintf(stderr, "zoreslov-cli export: %s\n", read.message.toUtf8().constData());
    return 1;
  }
  ComposeClueLines(*state);
  const std::vector<Bytes> printList = ComposePrintList(*state);
  // The page shows word 1 selected, as the solving window opens.
  const auto pageState = std::make_unique<CrosswordState>(StateForPrintContent(*state, request.content));
  const int selected = SelectedSlotForPrintContent(request.content, 0);

  bool ok = true;
  if (request.picture) ok = SaveImage(DrawNewCrossword(*state, 0), *request.picture) && ok;
  if (request.page) ok = SaveImage(ComposeCrosswordPage(*pageState, selected, printList, 1), *request.page) && ok;
  if (request.pdf || request.print) {
    const QImage page = ComposeCrosswordPage(*pageState, selected, printList);
    if (request.pdf) ok = Report(SavePageAsPdf(page, QString::fromLocal8Bit(*request.pdf))) && ok;
    if (request.print) ok = Report(PrintPage(page)) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace zoreslov::cli
