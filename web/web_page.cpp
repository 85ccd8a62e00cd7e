#include "web/web_page.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/grid_model.h"
#include "core/russian_plural.h"
#include "persistence/atomic_file.h"
#include "persistence/system_error_text.h"

// The page's style and script, built into the library byte for byte (web/CMakeLists.txt).
extern "C" {
extern const char zoreslov_web_style_begin[];
extern const char zoreslov_web_style_end[];
extern const char zoreslov_web_script_begin[];
extern const char zoreslov_web_script_end[];
}

namespace zoreslov {
namespace {

std::string_view Style() { return {zoreslov_web_style_begin, size_t(zoreslov_web_style_end - zoreslov_web_style_begin)}; }
std::string_view Script() {
  return {zoreslov_web_script_begin, size_t(zoreslov_web_script_end - zoreslov_web_script_begin)};
}

// Text for an element's content or a quoted attribute value.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// FNV-1a, 64 bits: the crossword's fingerprint, from which the page takes its
// storage name and its key stream.
struct Fingerprint {
  uint64_t value = 0xcbf29ce484222325ull;
  void Add(std::string_view bytes) {
    for (const unsigned char c : bytes) value = (value ^ c) * 0x100000001b3ull;
    value = (value ^ 0xff) * 0x100000001b3ull;  // ends every field, so "ab","c" differs from "a","bc"
  }
  void Add(int64_t number) { Add(std::to_string(number)); }
};

uint64_t FingerprintOf(const GridModel& model) {
  Fingerprint f;
  f.Add(model.columns);
  f.Add(model.rows);
  for (const GridSquare& square : model.squares) {
    f.Add(square.column);
    f.Add(square.row);
    f.Add(square.letter);
  }
  for (const GridWord& word : model.words) {
    f.Add(word.number);
    f.Add(word.across ? 1 : 0);
    f.Add(word.clue);
    for (const int s : word.squares) f.Add(s);
  }
  return f.value;
}

// The first code point of a UTF-8 letter; 0 for none (a square without a solution).
uint32_t FirstCodePoint(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto b = [&](size_t i) { return i < utf8.size() ? uint32_t(uint8_t(utf8[i])) : 0x80u; };
  const uint32_t lead = b(0);
  if (lead < 0x80) return lead;
  if (lead < 0xe0) return ((lead & 0x1f) << 6) | (b(1) & 0x3f);
  if (lead < 0xf0) return ((lead & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
  return 0xfffd;  // beyond one UTF-16 unit; Windows-1251 has no such letter
}

// Every square's solution as four hex digits, each XOR-ed with the next value
// of an xorshift32 stream from `seed`; solver.js runs the same stream.
std::string ObfuscatedSolution(const GridModel& model, uint32_t seed) {
  uint32_t x = seed != 0 ? seed : 0x9e3779b9u;
  std::string out;
  char hex[8];
  for (const GridSquare& square : model.squares) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    std::snprintf(hex, sizeof hex, "%04x", unsigned((FirstCodePoint(square.letter) ^ x) & 0xffff));
    out += hex;
  }
  return out;
}

// "Кроссворд из N слов": after "из" the noun is genitive (из 1 слова, из 5 слов).
std::string Title(int wordCount) {
  return "Кроссворд из " + std::to_string(wordCount) + " " + RussianPlural(wordCount, "слова", "слов", "слов");
}

std::string LengthText(int length) {
  return "(" + std::to_string(length) + " " + RussianPlural(length, "буква", "буквы", "букв") + ")";
}

void AppendSquares(std::string& html, const GridModel& model) {
  for (size_t i = 0; i < model.squares.size(); ++i) {
    const GridSquare& square = model.squares[i];
    html += "<div class=\"sq";
    // Each square draws its right and lower line; the left and upper ones only
    // where no square stands there, so every line is one line wide.
    if (model.SquareAt(square.column - 1, square.row) < 0) html += " w";
    if (model.SquareAt(square.column, square.row - 1) < 0) html += " n";
    if (square.barRight) html += " br";
    if (square.barBelow) html += " bb";
    html += "\" data-square=\"" + std::to_string(i) + "\" style=\"grid-row:" + std::to_string(square.row + 1) +
            ";grid-column:" + std::to_string(square.column + 1) + "\">";
    for (size_t n = 0; n < square.numbers.size() && n < 2; ++n) {
      html += n == 0 ? "<span class=\"num\">" : "<span class=\"num num2\">";
      html += std::to_string(square.numbers[n]) + "</span>";
    }
    html += "<span class=\"ch\"></span></div>\n";
  }
}

void AppendClueList(std::string& html, const GridModel& model, const std::vector<int>& words, const char* id,
                    const char* heading) {
  html += "<div class=\"clue-list\"><h2 id=\"" + std::string(id) + "\">" + heading + "</h2>\n<ol aria-labelledby=\"" +
          id + "\">\n";
  for (const int w : words) {
    const GridWord& word = model.words[size_t(w)];
    html += "<li data-word=\"" + std::to_string(w) + "\"><button type=\"button\"><span class=\"clue-num\">" +
            std::to_string(word.number) + ".</span> <span class=\"clue-text\">" + Escaped(word.clue) +
            "</span> <span class=\"clue-len\">" + LengthText(word.length) + "</span></button></li>\n";
  }
  html += "</ol></div>\n";
}

void AppendData(std::string& html, const GridModel& model, uint64_t fingerprint) {
  char id[20];
  std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(fingerprint));
  const auto seed = uint32_t(fingerprint ^ (fingerprint >> 32));
  html += "<script type=\"application/json\" id=\"crossword\">{\"id\":\"" + std::string(id) +
          "\",\"cols\":" + std::to_string(model.columns) + ",\"rows\":" + std::to_string(model.rows) +
          ",\"seed\":" + std::to_string(seed) + ",\n\"squares\":[";
  for (size_t i = 0; i < model.squares.size(); ++i) {
    if (i) html += ',';
    html += std::to_string(model.squares[i].row * model.columns + model.squares[i].column);
  }
  html += "],\n\"words\":[";
  for (size_t w = 0; w < model.words.size(); ++w) {
    const GridWord& word = model.words[w];
    if (w) html += ",\n";
    html += "{\"number\":" + std::to_string(word.number) + ",\"across\":" + (word.across ? "true" : "false") +
            ",\"squares\":[";
    for (size_t i = 0; i < word.squares.size(); ++i) html += (i ? "," : "") + std::to_string(word.squares[i]);
    html += "]}";
  }
  html += "],\n\"solution\":\"" + ObfuscatedSolution(model, seed) + "\"}</script>\n";
}

constexpr std::string_view kHead =
    "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
    // A phone's keyboard shrinks the page rather than covering it, so the
    // current clue, kept at the top, stays in view while typing.
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, interactive-widget=resizes-content\">\n"
    // Nothing may be fetched: no font, no picture, no script from anywhere.
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">\n"
    "<link rel=\"icon\" href=\"data:,\">\n"
    "<meta name=\"generator\" content=\"ЗОРЕСЛОВ\">\n";

constexpr std::string_view kControls =
    "<div class=\"controls\" role=\"group\" aria-label=\"Действия\">\n"
    "<button type=\"button\" id=\"check\">Проверить</button>\n"
    "<button type=\"button\" id=\"reveal-letter\">Открыть букву</button>\n"
    "<button type=\"button\" id=\"reveal-word\">Открыть слово</button>\n"
    "<button type=\"button\" id=\"restart\">Начать заново</button>\n"
    "</div>\n";

// Printing: the browser's own print gives the empty grid to solve on paper;
// the box adds the letters typed so far.
constexpr std::string_view kPrinting =
    "<div class=\"printing\" role=\"group\" aria-label=\"Печать\">\n"
    "<button type=\"button\" id=\"print\">Распечатать</button>\n"
    "<label><input type=\"checkbox\" id=\"print-letters\"> с моими буквами</label>\n"
    "</div>\n";

constexpr std::string_view kHelp =
    "<details class=\"help\"><summary>Как разгадывать</summary>\n"
    "<p>Нажмите на клетку или на вопрос и печатайте ответ русскими буквами (Ё можно писать как Е; "
    "при латинской раскладке буква берётся с той же клавиши). Второе нажатие на ту же клетку выбирает "
    "слово другого направления.</p>\n"
    "<p>Выбранное слово начинается с первой клетки, даже если в ней уже есть буква. Ответ можно "
    "печатать целиком: буква, совпавшая с уже стоящей, просто пропускается. А можно печатать только "
    "недостающие буквы: буква, не совпавшая с уже стоящей, и все следующие встают в пустые клетки "
    "по порядку. Буква, которую «Проверить» отметил неверной, считается недостающей. После нажатия "
    "на клетку буква встаёт именно в неё, поверх прежней.</p>\n"
    "<p>Стрелки переходят по клеткам, Backspace стирает последнюю напечатанную букву, Tab и Shift+Tab — "
    "следующее и предыдущее слово, Enter меняет направление, Esc — к кнопкам.</p>\n"
    "<p>«Проверить» отмечает неверные буквы красным, «Открыть букву» и «Открыть слово» подсказывают. "
    "Буквы хранятся в этом браузере: страницу можно закрыть и открыть позже. "
    "«Начать заново» стирает всё.</p>\n"
    "<p>«Распечатать» даёт одну страницу: сетку и оба списка вопросов, без букв; "
    "с отметкой «с моими буквами» — с тем, что уже вписано.</p>\n"
    "</details>\n";

// Why the page could not be written, in words a person knows; the two
// causes a save dialog most often meets are said the page's own way.
std::string Reason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "нет такой папки";
    case EISDIR: return "под этим именем уже есть папка";
    default: return SystemErrorText(error);
  }
}

}  // namespace

std::string ComposeWebPage(const CrosswordState& state) {
  const GridModel model = BuildGridModel(state);
  const uint64_t fingerprint = FingerprintOf(model);
  const std::string title = model.title.empty() ? Title(int(model.words.size())) : Escaped(model.title);

  std::string html;
  html.reserve(64 * 1024);
  html += kHead;
  html += "<title>" + title + " — ЗОРЕСЛОВ</title>\n<style>\n";
  html += Style();
  html += "</style>\n</head>\n<body>\n";
  html += "<noscript><p class=\"noscript\">Чтобы разгадывать кроссворд на странице, разрешите в браузере "
          "JavaScript. Без него страницу можно распечатать.</p></noscript>\n";
  // One order for reading and for Tab: title, buttons, the current clue with
  // the messages, the grid, the lists. The style sets the grid at the left of
  // a wide window, the rest beside it.
  html += "<main style=\"--cols:" + std::to_string(model.columns) + ";--rows:" + std::to_string(model.rows) + "\">\n";
  html += "<div class=\"title\">\n<div>\n<h1>" + title + "</h1>\n";
  html += "<p class=\"byline\">Составлен программой ЗОРЕСЛОВ</p>\n</div>\n";
  html += "<p class=\"timer\">Время <span id=\"timer\">0:00</span></p>\n</div>\n";
  html += kControls;
  html += "<div class=\"prompt\">\n<p id=\"current-clue\" class=\"current-clue\" aria-live=\"polite\"></p>\n";
  html += "<p id=\"status\" class=\"status\" role=\"status\"></p>\n</div>\n";
  html += "<section class=\"board\" aria-label=\"Сетка кроссворда\">\n";
  html += "<div class=\"grid-wrap\">\n<div id=\"grid\" class=\"grid\">\n";
  AppendSquares(html, model);
  html += "</div>\n<input id=\"entry\" class=\"entry\" type=\"text\" autocomplete=\"off\" autocorrect=\"off\" "
          "autocapitalize=\"characters\" spellcheck=\"false\" enterkeyhint=\"next\" "
          "aria-label=\"Клетки кроссворда: печатайте ответ\" aria-describedby=\"current-clue\">\n</div>\n";
  html += "</section>\n<section class=\"clue-lists\" aria-label=\"Вопросы\">\n";
  AppendClueList(html, model, model.across, "across-heading", "По горизонтали");
  AppendClueList(html, model, model.down, "down-heading", "По вертикали");
  html += "</section>\n";
  html += kPrinting;
  html += kHelp;
  html += "</main>\n";
  AppendData(html, model, fingerprint);
  html += "<script>\n";
  html += Script();
  html += "</script>\n</body>\n</html>\n";
  return html;
}

bool WriteWebPage(const std::string& page, const std::filesystem::path& path, std::string& message) {
  // Whole or not at all, as a crossword file: a failed write leaves no half
  // page behind and keeps any earlier one.
  const std::optional<AtomicWriteFailure> failed = WriteFileAtomically(path, page);
  if (!failed) return true;
  message = "Веб-страница «" + path.string() + "» не записана: " + Reason(failed->error) + ".";
  if (failed->oldFileKept) message += " Прежний файл остался без изменений.";
  return false;
}

}  // namespace zoreslov
