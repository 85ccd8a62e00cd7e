/*
 * Implements the export command: it reads a crossword file and writes it out in any combination of
 * forms. These forms are a printed page as PNG sheets, PDF or SVG, the bare picture as PNG, a
 * browser page, an ipuz file, or a print on the default printer. The arguments are parsed into an
 * ExportRequest, then the file is read and its clue lines are composed. One PageContent, built
 * from the chosen content kind, feeds every page output. Each requested output is attempted even
 * after an earlier one fails, and the exit code is 1 if any of them failed.
 */
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/options.h"
#include "core/clue_text.h"
#include "core/print_content.h"
#include "persistence/crossword_file.h"
#include "render/crossword_picture.h"
#include "render/page_printing.h"
#include "render/page_painter.h"
#include "web/web_page.h"

namespace zoreslov::cli {
namespace {

// The choices of one export call: each optional path is set only when its option was given, and
// file is the single positional argument.
struct ExportRequest {
  std::string file;
  std::optional<std::string> page;
  std::optional<std::string> picture;
  std::optional<std::string> pdf;
  std::optional<std::string> html;
  std::optional<std::string> svg;
  std::optional<std::string> ipuz;
  bool print = false;
  PrintContent content = PrintContent::Screen;
  QPageSize::PageSizeId paper = QPageSize::A4;
};

// Fills `request` from the arguments; false on anything it does not know.
bool ParseExport(const Arguments& args, ExportRequest& request) {
  // An option with a value consumes the next argument. The parse fails on a value option with
  // nothing after it, an unknown option, a second positional argument, or a bad --content or
  // --paper value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--png" && hasValue) {
      request.page = args[++i];
    } else if (a == "--picture" && hasValue) {
      request.picture = args[++i];
    } else if (a == "--pdf" && hasValue) {
      request.pdf = args[++i];
    } else if (a == "--html" && hasValue) {
      request.html = args[++i];
    } else if (a == "--svg" && hasValue) {
      request.svg = args[++i];
    } else if (a == "--ipuz" && hasValue) {
      request.ipuz = args[++i];
    } else if (a == "--content" && hasValue) {
      const std::optional<PrintContent> content = ParsePrintContent(args[++i]);
      if (!content) return false;
      request.content = *content;
    } else if (a == "--paper" && hasValue) {
      const std::string& paper = args[++i];
      if (paper == "a4") {
        request.paper = QPageSize::A4;
      } else if (paper == "letter") {
        request.paper = QPageSize::Letter;
      } else {
        return false;
      }
    } else if (a == "--print") {
      request.print = true;
    } else if (!a.starts_with("--") && request.file.empty()) {
      request.file = a;
    } else {
      return false;
    }
  }
  // A request is valid only with a file and at least one output, so --content or --paper alone is
  // rejected.
  return !request.file.empty() && (request.page || request.picture || request.pdf || request.html || request.svg ||
                                  request.ipuz || request.print);
}

// Resolution passed to RenderPageImages, used for the --png sheets only.
constexpr int kPngDotsPerInch = 150;

// The first sheet goes to `path`; a second one to NAME-2.png beside it, and so on.
std::string SheetPath(const std::string& path, size_t index) {
  // The suffix goes before the last dot of the file name: page.png with index 1 becomes
  // page-2.png. A dot that appears only in a folder name, as in out.d/page, gives out.d/page-2.
  if (index == 0) return path;
  const std::string suffix = "-" + std::to_string(index + 1);
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

bool SaveImage(const QImage& image, const std::string& path) {
  if (image.save(QString::fromLocal8Bit(path), "PNG")) return true;
  std::fprintf(stderr, "zoreslov-cli export: файл «%s» не записывается\n", path.c_str());
  return false;
}

bool Report(const PrintResult& result) {
  if (result.status == PrintStatus::Printed) return true;
  std::fprintf(stderr, "zoreslov-cli export: %s\n", result.message.toUtf8().constData());
  return false;
}

constexpr char kExportUsage[] =
    "Использование: zoreslov-cli export ФАЙЛ.crs [--png СТРАНИЦА.png] [--picture РИСУНОК.png] "
    "[--pdf СТРАНИЦА.pdf] [--svg СТРАНИЦА.svg] [--html СТРАНИЦА.html] [--ipuz КРОССВОРД.ipuz] [--print] "
    "[--content screen|clean|answers] [--paper a4|letter]";

constexpr Option kExportOptions[] = {
    {"--png", "СТРАНИЦА.png", "печатная страница картинкой PNG"},
    {"--picture", "РИСУНОК.png", "только рисунок кроссворда, PNG"},
    {"--pdf", "СТРАНИЦА.pdf", "печатная страница в PDF"},
    {"--svg", "СТРАНИЦА.svg", "печатная страница в SVG для вёрстки (размеры в миллиметрах, текст текстом)"},
    {"--html", "СТРАНИЦА.html", "веб-страница, на которой кроссворд разгадывают в браузере (один файл, без интернета)"},
    {"--ipuz", "КРОССВОРД.ipuz", "кроссворд в формате ipuz для других программ: сетка, ответы, вопросы и "
                                 "вписанные буквы"},
    {"--print", "", "напечатать страницу на принтере по умолчанию"},
    {"--content", "ЧТО", "что на странице: screen — как на экране (по умолчанию), clean — чистый бланк, "
                         "answers — ответы"},
    {"--paper", "ФОРМАТ", "бумага для --png, --pdf и --svg: a4 (по умолчанию) или letter"},
};

}  // namespace

int RunExport(const Arguments& args) {
  if (WantsHelp(args)) {
    PrintHelp(stdout,
              std::string(kExportUsage) +
                  "\n\nРисует кроссворд из файла: печатную страницу с обоими списками вопросов или "
                  "только рисунок;\nили делает из него веб-страницу для браузера; нужен хотя бы один из параметров.",
              kExportOptions);
    return 0;
  }
  ExportRequest request;
  if (!ParseExport(args, request)) {
    std::fprintf(stderr, "zoreslov-cli export: неверные параметры\n%s\n", kExportUsage);
    return 2;
  }
  // The drawing below needs a GUI application, which is ensured only once the arguments are known
  // to be valid.
  EnsureGuiApplication();

  auto state = std::make_unique<CrosswordState>();
  PictureSize size;
  const FileResult read = ReadCrosswordFile(request.file, *state, size);
  // A missing file gets its own message naming the path; every other read failure prints the
  // reader's message.
  if (read.status == FileStatus::NotFound) {
    std::fprintf(stderr, "zoreslov-cli export: нет файла «%s»\n", request.file.c_str());
    return 1;
  }
  if (!read.done()) {
    std::fprintf(stderr, "zoreslov-cli export: %s\n", read.message.c_str());
    return 1;
  }
  // The clue lines are composed once here, before any picture, page or web page is drawn from the
  // state.
  ComposeClueLines(*state);

  // The page as F2 prints it with word 1 selected, or the chosen other content.
  const auto pageState = std::make_unique<CrosswordState>(StateForPrintContent(*state, request.content));
  const PageContent page{.state = pageState.get(),
                         .selectedSlot = SelectedSlotForPrintContent(request.content, 0),
                         .kind = request.content};
  // The chosen paper size in portrait, with the margins of the standard page layout, in
  // millimetres.
  const QPageLayout paper(QPageSize(request.paper), QPageLayout::Portrait, StandardPageLayout().margins(),
                          QPageLayout::Millimeter);
  bool ok = true;
  // Each save is called before ok is tested, so a failed output does not short-circuit the outputs
  // after it. The bare picture is drawn from the state as read, not from the content variant.
  if (request.picture) ok = SaveImage(DrawNewCrossword(*state, 0), *request.picture) && ok;
  if (request.page) {
    // A page longer than one sheet yields several images, and SheetPath places them beside the
    // first.
    const std::vector<QImage> sheets = RenderPageImages(page, paper, kPngDotsPerInch);
    for (size_t i = 0; i < sheets.size(); ++i) ok = SaveImage(sheets[i], SheetPath(*request.page, i)) && ok;
  }
  if (request.pdf) ok = Report(SavePageAsPdf(page, QString::fromLocal8Bit(*request.pdf), paper)) && ok;
  if (request.svg) {
    // SavePageAsSvg asks for a path for each sheet number, named the same way as the PNG sheets.
    const auto sheetPath = [&](int sheet) { return QString::fromLocal8Bit(SheetPath(*request.svg, size_t(sheet))); };
    ok = Report(SavePageAsSvg(page, sheetPath, paper)) && ok;
  }
  if (request.print) ok = Report(PrintPage(page)) && ok;
  // The web page and the ipuz file are built from the state as read, whatever --content says.
  if (request.html) {
    std::string message;
    if (!WriteWebPage(ComposeWebPage(*state), *request.html, message)) {
      std::fprintf(stderr, "zoreslov-cli export: %s\n", message.c_str());
      ok = false;
    }
  }
  if (request.ipuz) {
    const FileResult written = WriteIpuzFile(*request.ipuz, *state);
    if (!written.done()) {
      std::fprintf(stderr, "zoreslov-cli export: %s\n", written.message.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

}  // namespace zoreslov::cli
