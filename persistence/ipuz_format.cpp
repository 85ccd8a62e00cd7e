/*
 * Converts between the program's crossword state and an ipuz JSON document. ComposeIpuz builds a
 * grid model and writes the puzzle, solution and saved grids, clue lists with explicit cells, and
 * a placement field that records where the cropped grid lay in the working grid. It then lays the
 * JSON out by hand. ParseIpuz refuses deep nesting, parses with nlohmann::json and runs
 * IpuzReader. Read checks kind, dimensions, grid, solution, saved letters, clues and coverage in
 * that order, and any problem throws a Refusal that ParseIpuz turns into a message. Store clears
 * and fills the state only after Read has thrown nothing.
 */
#include "persistence/ipuz_format.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/cp1251.h"
#include "core/crossword_state.h"
#include "core/grid_model.h"

namespace zoreslov {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Written as the document's version; reading never looks at it.
constexpr char kVersion[] = "http://ipuz.org/v2";
constexpr char kCrosswordKind[] = "http://ipuz.org/crossword#1";
// Reading accepts any kind starting with this prefix, so a crossword kind with another suffix than
// #1 is still taken.
constexpr std::string_view kCrosswordKindPrefix = "http://ipuz.org/crossword";
// This program's own field: where the cropped grid lies in the working grid,
// so that a crossword comes back with the cell numbers it had.
constexpr char kPlacementField[] = "zoreslov:placement";
// Written as the document's origin field; reading ignores it.
constexpr char kOrigin[] = "ЗОРЕСЛОВ";

// ClueLines holds slot s at entry s + 1: room for one slot fewer than its capacity.
constexpr int kMaxWords = std::min(kStoredSlots, kClueLineCapacity - 1);
// Deeper nesting than any crossword needs is refused before the parser sees it.
constexpr int kMaxNesting = 64;

// ---------------------------------------------------------------- writing

// Clue texts are HTML in ipuz: the three characters markup would take are
// written as entities and read back as characters.
std::string EscapeClue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Only these three characters are turned into entities; quotes and line breaks are left to the
    // JSON writer, which escapes them inside the string.
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Compact(const OrderedJson& value) { return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

// `value` with its first `opens` levels one element a line, the rest compact.
void AppendOpened(std::string& out, const OrderedJson& value, int opens, int indent) {
  // Scalars, and empty arrays or objects, always come out compact as [] or {}, so no bracket is
  // left alone on a line with nothing between.
  if (opens == 0 || !value.is_structured() || value.empty()) {
    out += Compact(value);
    return;
  }
  out += value.is_object() ? "{\n" : "[\n";
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it != value.begin()) out += ",\n";
    out.append(size_t(indent + 1) * 2, ' ');
    if (value.is_object()) out += Compact(OrderedJson(it.key())) + ": ";
    AppendOpened(out, *it, opens - 1, indent + 1);
  }
  out += "\n";
  out.append(size_t(indent) * 2, ' ');
  out += value.is_object() ? "}" : "]";
}

// A file a person can read too: a field a line, a grid a row a line, a clue a line.
std::string LaidOut(const OrderedJson& doc) {
  std::string out = "{\n";
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it != doc.begin()) out += ",\n";
    out += "  " + Compact(OrderedJson(it.key())) + ": ";
    const std::string& key = it.key();
    // clues opens two levels: a direction a line, then a clue a line. The three grids open one
    // level, a row a line. dimensions, the placement field and every other field stay compact on
    // their own line.
    AppendOpened(out, *it, key == "clues" ? 2 : (key == "puzzle" || key == "solution" || key == "saved") ? 1 : 0, 1);
  }
  return out + "\n}\n";
}

// ---------------------------------------------------------------- reading

struct Refusal {
  std::string message;
};

// Every check in the reader fails through this throw, so a problem found deep inside Read stops
// the whole reading; ParseIpuz catches it and returns the message.
[[noreturn]] void Refuse(std::string message) { throw Refusal{std::move(message)}; }

std::string PlaceText(int column, int row) {
  // Columns and rows are 0-based inside the reader and shown 1-based: PlaceText(2, 0) reads as row
  // 1, column 3.
  return "(строка " + std::to_string(row + 1) + ", столбец " + std::to_string(column + 1) + ")";
}

const char* DirectionText(bool across) { return across ? "по горизонтали" : "по вертикали"; }

// Bracket depth outside strings; a text deeper than `limit` is refused.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // A backslash skips the escaped character, so an escaped quote does not end the string and
        // brackets inside text are never counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Stops at the first opening bracket past the limit: with limit 64, the 65th nested bracket
      // returns false. Closing brackets only lower the depth, and unbalanced text is left for the
      // JSON parser to reject.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// A whole number from a JSON number or a text of digits; nothing else.
std::optional<int64_t> WholeNumber(const Json& value) {
  // Results are clamped to ±2^40, far beyond any grid size or clue number, so later sums such as
  // column plus width in Placement cannot overflow.
  constexpr int64_t kLimit = int64_t{1} << 40;
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    return n > uint64_t(kLimit) ? kLimit : int64_t(n);
  }
  if (value.is_number_integer()) return std::clamp(value.get<int64_t>(), -kLimit, kLimit);
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // A float counts only when it is whole and in range: 3.0 gives 3, and 2.5 gives nullopt.
    if (d >= -double(kLimit) && d <= double(kLimit) && d == double(int64_t(d))) return int64_t(d);
    return std::nullopt;
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    const std::string_view t = TrimBytes(s);
    // Trimmed digits only, at most 12 of them, so n cannot overflow. " 12 " gives 12, while "-1",
    // "+3" and "1 2" give nullopt.
    if (t.empty() || t.size() > 12) return std::nullopt;
    int64_t n = 0;
    for (const char c : t) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return n;
  }
  return std::nullopt;
}

// A short quotation of what the file holds, for messages.
std::string Quote(const Json& value) {
  std::string text = value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) {
    size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "…";
  }
  return "«" + text + "»";
}

size_t CodePoints(std::string_view utf8) {
  // Counts every byte that is not a continuation byte (10xxxxxx), which is one per code point: a
  // two-letter Cyrillic word is 4 bytes and 2 code points.
  return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void AppendCodePoint(std::string& out, uint32_t cp) {
  // NUL, values past U+10FFFF and surrogates all become U+FFFD, so a numeric reference cannot put
  // a terminator or an invalid sequence into the text. For example, U+2014 is written as E2 80 94.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// A clue's text without its markup: tags dropped, the usual entities and
// numeric references turned into characters.
std::string PlainClueText(std::string_view html) {
  static const std::map<std::string_view, uint32_t> kEntities = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '},
      {"laquo", 0xAB}, {"raquo", 0xBB}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}};
  std::string out;
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      // A '<' with no later '>' is kept as a plain character. Otherwise everything through the '>'
      // is dropped, so "a<i>b</i>" becomes "ab".
      const size_t close = html.find('>', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    } else if (c == '&') {
      const size_t semi = html.find(';', i);
      // The name between & and ; may be at most 9 characters. An & without a recognised name or a
      // valid numeric reference is kept as written: "&foo;" stays, and "&amp;" becomes "&".
      if (semi != std::string_view::npos && semi - i <= 10) {
        const std::string_view name = html.substr(i + 1, semi - i - 1);
        std::optional<uint32_t> cp;
        if (name.size() > 1 && name[0] == '#') {
          const bool hex = name[1] == 'x' || name[1] == 'X';
          uint32_t n = 0;
          bool ok = name.size() > (hex ? 2u : 1u);
          for (size_t k = hex ? 2 : 1; ok && k < name.size(); ++k) {
            const char d = name[k];
            int v = -1;
            if (d >= '0' && d <= '9') v = d - '0';
            if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
            if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
            if (v < 0) ok = false;
            // The value saturates at 0x110000, which AppendCodePoint turns into U+FFFD, so a long
            // digit run cannot wrap. "&#65;" and "&#x41;" both give A, while "&#x;", which has no
            // digits, is kept as text.
            n = std::min<uint32_t>(n * (hex ? 16 : 10) + uint32_t(std::max(v, 0)), 0x110000);
          }
          if (ok) cp = n;
        } else if (const auto found = kEntities.find(name); found != kEntities.end()) {
          cp = found->second;
        }
        if (cp) {
          AppendCodePoint(out, *cp);
          i = semi + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

struct Square {
  // True for a square that takes a letter; blocks and nulls leave it false.
  bool exists = false;
  std::string label;   // the number or label printed in it, empty for none
  std::string bars;    // sides with a bar, of "TRBL"
  char letter = 0;     // Windows-1251, upper case
  char entered = 0;
};

struct Word {
  bool across = true;
  int64_t number = 0;
  // The number in decimal, as labels are stored, used to find the word's first square in the grid.
  std::string numberText;
  Bytes clue;
  std::vector<std::pair<int, int>> places;  // (column, row), first letter first
};

class IpuzReader {
 public:
  // Holds the parsed document by reference, so it must outlive the reader; ParseIpuz keeps both in
  // one scope.
  explicit IpuzReader(const Json& doc) : m_doc(doc) {}

  // The order matters. Solution and saved look only at squares ReadGrid marked; clues need labels
  // and bars; CheckCoverage needs every word.
  void Read() {
    if (!m_doc.is_object()) Refuse("в файле нет описания головоломки (объекта JSON)");
    CheckKind();
    ReadDimensions();
    ReadGrid();
    ReadSolution();
    ReadSaved();
    ReadClues();
    CheckCoverage();
  }

  void Store(CrosswordState& state) const;

 private:
  // The file's "title" as the crossword's own title, within what the
  // crossword file holds: markup dropped, letters outside Windows-1251
  // dropped, one line cut to its length. A title that only says what our own
  // export says of a crossword without one is no title of its own, and a
  // title that is not text or keeps nothing is left out: never a refusal.
  Bytes OwnTitle() const {
    const auto found = m_doc.find("title");
    if (found == m_doc.end() || !found->is_string()) return {};
    const std::string plain(TrimBytes(PlainClueText(found->get_ref<const std::string&>())));
    // Compared in plain text after markup and blanks are trimmed, so only a title matching the
    // generated one for this word count is dropped.
    if (plain == CrosswordTitle(int(m_words.size()))) return {};
    // 0x98 is the one byte no character converts to: it marks what is dropped.
    Bytes title;
    for (const char c : Utf8ToCp1251(plain, '\x98')) {
      if (c == '\x98') continue;
      // Leading blanks, and runs of blanks or control characters, collapse to one blank: "a\t\tb"
      // becomes "a b".
      if ((c == ' ' || static_cast<unsigned char>(c) < 32) && (title.empty() || title.back() == ' ')) continue;
      title += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    }
    return NormalisedTitle(title);
  }

  // Row-major: in a 5-wide grid, square (2, 1) sits at 1 × 5 + 2 = 7. Coordinates must be inside
  // the grid; IsSquare is the bounds-checked form.
  Square& At(int column, int row) { return m_squares[size_t(row) * size_t(m_width) + size_t(column)]; }
  const Square& At(int column, int row) const { return m_squares[size_t(row) * size_t(m_width) + size_t(column)]; }
  bool IsSquare(int column, int row) const {
    return column >= 0 && row >= 0 && column < m_width && row < m_height && At(column, row).exists;
  }
  // A bar between (column, row) and its neighbour to the right, or below.
  bool BarAfter(int column, int row, bool across) const {
    // A bar counts from either side. Across, that is R on this square or L on the right neighbour;
    // down, B here or T below. Only the neighbour is checked against the edge.
    if (across) {
      return At(column, row).bars.find('R') != std::string::npos ||
             (column + 1 < m_width && At(column + 1, row).bars.find('L') != std::string::npos);
    }
    return At(column, row).bars.find('B') != std::string::npos ||
           (row + 1 < m_height && At(column, row + 1).bars.find('T') != std::string::npos);
  }

  void CheckKind() const {
    // kind may be one string or an array; entries that are not strings are ignored, and one
    // crossword kind among them is enough.
    const Json* kind = m_doc.contains("kind") ? &m_doc["kind"] : nullptr;
    if (!kind) Refuse("не указан вид головоломки (поле kind)");
    std::vector<std::string> kinds;
    if (kind->is_string()) kinds.push_back(kind->get<std::string>());
    if (kind->is_array()) {
      for (const Json& k : *kind) {
        if (k.is_string()) kinds.push_back(k.get<std::string>());
      }
    }
    for (const std::string& k : kinds) {
      if (k.starts_with(kCrosswordKindPrefix)) return;
    }
    std::string named;
    // The message names at most three kinds, or quotes the raw value when none was a string.
    for (size_t i = 0; i < kinds.size() && i < 3; ++i) named += (i == 0 ? "" : ", ") + Quote(Json(kinds[i]));
    Refuse("это не кроссворд: вид головоломки " + (named.empty() ? Quote(*kind) : named));
  }

  void ReadDimensions() {
    const Json* dims = m_doc.contains("dimensions") ? &m_doc["dimensions"] : nullptr;
    if (!dims || !dims->is_object() || !dims->contains("width") || !dims->contains("height")) {
      Refuse("не указан размер сетки (поле dimensions)");
    }
    const std::optional<int64_t> width = WholeNumber((*dims)["width"]);
    const std::optional<int64_t> height = WholeNumber((*dims)["height"]);
    // A text of digits also counts as a size, through WholeNumber; zero, negatives and fractions
    // are refused.
    if (!width || !height || *width < 1 || *height < 1) {
      Refuse("размер сетки " + Quote(*dims) + " — не два целых положительных числа");
    }
    if (*width > kMaxGridSize || *height > kMaxGridSize) {
      Refuse("сетка " + std::to_string(*width) + " × " + std::to_string(*height) + ", а кроссворд программы не больше " +
             std::to_string(kMaxGridSize) + " × " + std::to_string(kMaxGridSize));
    }
    m_width = int(*width);
    m_height = int(*height);
    // Sized once here; every later At relies on this width × height layout.
    m_squares.assign(size_t(m_width) * size_t(m_height), Square{});
  }

  // The rows of a grid field, checked to be height × width.
  const Json& Rows(const char* field, const char* what) const {
    // Callers check that the field exists before asking for its rows.
    const Json& rows = m_doc[field];
    const std::string size = std::to_string(m_width) + " × " + std::to_string(m_height);
    if (!rows.is_array() || rows.size() != size_t(m_height)) {
      Refuse(std::string(what) + " (" + field + ") не совпадает с размером сетки " + size);
    }
    // Every row must match the width as well, so later [row][column] indexing stays inside the
    // arrays.
    for (const Json& row : rows) {
      if (!row.is_array() || row.size() != size_t(m_width)) {
        Refuse(std::string(what) + " (" + field + ") не совпадает с размером сетки " + size);
      }
    }
    return rows;
  }

  bool IsBlock(const Json& value) const {
    // null is always a block. A string is one when it equals the file's block marker, "#" unless
    // the file names another, and a number never is.
    if (value.is_null()) return true;
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return text == m_block;
  }

  // The label of a square's value, or "" for a square without one.
  std::string LabelOf(const Json& value, int column, int row) const {
    // The file's own empty marker means an unlabelled square, whatever value it is.
    if (m_empty && value == *m_empty) return {};
    if (value.is_number()) {
      const std::optional<int64_t> n = WholeNumber(value);
      if (!n || *n < 0) Refuse("в клетке " + PlaceText(column, row) + " непонятное значение " + Quote(value));
      // A number is a label only when it is above 0: 0 means no label, and negatives are refused.
      return *n == 0 ? std::string() : std::to_string(*n);
    }
    if (value.is_string()) {
      const std::string_view text = TrimBytes(value.get_ref<const std::string&>());
      if (text.empty() || text == "0") return {};
      // A label written as digits is the same as the number.
      if (const std::optional<int64_t> n = WholeNumber(value)) return std::to_string(*n);
      // Any other text is kept as a label. Such a label never equals a clue number, so its square
      // can start only a word given by explicit cells.
      return std::string(text);
    }
    Refuse("в клетке " + PlaceText(column, row) + " непонятное значение " + Quote(value));
  }

  std::string BarsOf(const Json& style) const {
    const Json* resolved = &style;
    // A style given by name is looked up in the file's styles. An unknown name, or a style whose
    // barred is not text, gives no bars.
    if (style.is_string()) {
      const Json& styles = m_doc.contains("styles") ? m_doc["styles"] : Json();
      const std::string& name = style.get_ref<const std::string&>();
      if (!styles.is_object() || !styles.contains(name)) return {};
      resolved = &styles[name];
    }
    if (!resolved->is_object() || !resolved->contains("barred")) return {};
    const Json& barred = (*resolved)["barred"];
    if (!barred.is_string()) return {};
    std::string bars;
    for (const char c : barred.get_ref<const std::string&>()) {
      // Sides are upper-cased and anything but T, R, B or L is dropped: "rb!" gives "RB".
      const char side = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      if (side == 'T' || side == 'R' || side == 'B' || side == 'L') bars += side;
    }
    return bars;
  }

  void ReadGrid() {
    if (m_doc.contains("block") && m_doc["block"].is_string()) m_block = m_doc["block"].get<std::string>();
    if (m_doc.contains("empty") && (m_doc["empty"].is_string() || m_doc["empty"].is_number())) m_empty = m_doc["empty"];
    if (!m_doc.contains("puzzle")) Refuse("нет сетки (поле puzzle)");
    const Json& rows = Rows("puzzle", "сетка");
    for (int row = 0; row < m_height; ++row) {
      for (int column = 0; column < m_width; ++column) {
        const Json& value = rows[size_t(row)][size_t(column)];
        Square& square = At(column, row);
        if (value.is_object()) {
          // A cell object without a cell value counts as 0, a plain unlabelled square.
          const Json cell = value.contains("cell") ? value["cell"] : Json(0);
          if (IsBlock(cell)) continue;
          // A nested object is neither a label nor a block, so it is refused here rather than
          // passed to LabelOf.
          if (cell.is_object()) Refuse("в клетке " + PlaceText(column, row) + " непонятное значение " + Quote(cell));
          square.exists = true;
          square.label = LabelOf(cell, column, row);
          if (value.contains("style")) square.bars = BarsOf(value["style"]);
        } else if (!IsBlock(value)) {
          square.exists = true;
          square.label = LabelOf(value, column, row);
        }
      }
    }
  }

  // A letter of the solution or of "saved" in Windows-1251 upper case, Ё as Е;
  // nullopt when the text is not one Russian letter.
  static std::optional<char> RussianLetter(std::string_view utf8) {
    const std::optional<std::string> cp1251 = Utf8ToCp1251Strict(TrimBytes(utf8));
    if (!cp1251 || cp1251->size() != 1) return std::nullopt;
    char c = UpperCp1251((*cp1251)[0]);
    // Upper-cased Ё is mapped to Е, so both spell the same answer.
    if (c == '\xA8') c = '\xC5';
    const auto u = static_cast<unsigned char>(c);
    // Only the upper-case Russian range passes, so a Latin letter, a digit or a sign is refused.
    if (u < 0xC0 || u > 0xDF) return std::nullopt;
    return c;
  }

  void ReadSolution() {
    if (!m_doc.contains("solution") || m_doc["solution"].is_null()) {
      Refuse("в файле нет ответов (поле solution), а кроссворд без них не разгадать");
    }
    const Json& rows = Rows("solution", "таблица ответов");
    for (int row = 0; row < m_height; ++row) {
      for (int column = 0; column < m_width; ++column) {
        Square& square = At(column, row);
        // Only squares that take a letter need an answer; a block's entry in the solution may hold
        // anything.
        if (!square.exists) continue;
        Json value = rows[size_t(row)][size_t(column)];
        // An object gives its letter in value; one without it becomes null and is refused as no
        // letter.
        if (value.is_object()) value = value.contains("value") ? value["value"] : Json();
        const std::string where = "в клетке " + PlaceText(column, row);
        if (!value.is_string() || TrimBytes(value.get_ref<const std::string&>()).empty() || IsBlock(value)) {
          Refuse(where + " нет буквы ответа");
        }
        const std::string_view text = TrimBytes(value.get_ref<const std::string&>());
        // More than one code point is a rebus, which one letter per cell cannot hold; it is
        // refused before the letter itself is checked.
        if (CodePoints(text) > 1) {
          Refuse(where + " ребус " + Quote(value) + ", а в клетке кроссворда программы одна буква");
        }
        const std::optional<char> letter = RussianLetter(text);
        if (!letter) Refuse(where + " буква " + Quote(value) + " — не русская");
        square.letter = *letter;
      }
    }
  }

  // What the solver had typed; anything but one Russian letter reads as empty.
  void ReadSaved() {
    if (!m_doc.contains("saved")) return;
    const Json& rows = m_doc["saved"];
    if (!rows.is_array()) return;
    // Rows and columns beyond the grid or the array are skipped, so a short, ragged or partly
    // non-array saved grid is read as far as it goes and never refused.
    for (int row = 0; row < m_height && size_t(row) < rows.size(); ++row) {
      const Json& line = rows[size_t(row)];
      if (!line.is_array()) continue;
      for (int column = 0; column < m_width && size_t(column) < line.size(); ++column) {
        Json value = line[size_t(column)];
        if (value.is_object()) value = value.contains("value") ? value["value"] : Json();
        if (!At(column, row).exists || !value.is_string()) continue;
        if (const std::optional<char> letter = RussianLetter(value.get_ref<const std::string&>())) {
          At(column, row).entered = *letter;
        }
      }
    }
  }

  void ReadClues() {
    if (!m_doc.contains("clues") || !m_doc["clues"].is_object()) Refuse("в файле нет вопросов (поле clues)");
    for (const auto& [key, list] : m_doc["clues"].items()) {
      // The direction is the key up to the first colon, so "Down:extra" counts as Down, and any
      // key other than Across or Down is refused.
      const std::string direction = key.substr(0, key.find(':'));
      bool across = true;
      if (direction == "Across") {
        across = true;
      } else if (direction == "Down") {
        across = false;
      } else {
        Refuse("вопросы направления «" + key + "», а в кроссворде программы слова только по горизонтали и по вертикали");
      }
      if (!list.is_array()) Refuse("вопросы «" + key + "» — не список");
      for (const Json& entry : list) {
        // Checked before each clue is read, so the word count can never pass what the slots hold.
        if (m_words.size() == size_t(kMaxWords)) {
          Refuse("вопросов больше " + std::to_string(kMaxWords) + ", а в файле кроссворда помещается не больше " +
                 std::to_string(kMaxWords) + " слов");
        }
        ReadClue(entry, across);
      }
    }
    if (m_words.empty()) Refuse("в кроссворде нет ни одного слова с вопросом");
  }

  void ReadClue(const Json& entry, bool across) {
    Word word;
    word.across = across;
    Json number;
    Json text;
    const Json* cells = nullptr;
    // A clue is either an array holding the number and then the text, or an object with number,
    // clue and optional cells. An array of fewer than two entries is refused.
    if (entry.is_array() && entry.size() >= 2) {
      number = entry[0];
      text = entry[1];
    } else if (entry.is_object()) {
      if (entry.contains("number")) number = entry["number"];
      if (entry.contains("clue")) text = entry["clue"];
      if (entry.contains("cells")) cells = &entry["cells"];
    } else {
      Refuse(std::string("вопрос ") + Quote(entry) + " " + DirectionText(across) + " без номера");
    }
    // A number left missing stays null, which WholeNumber turns into nullopt and so into a
    // refusal.
    const std::optional<int64_t> n = WholeNumber(number);
    if (!n || *n < 1) {
      Refuse(std::string("у вопроса ") + DirectionText(across) + " номер " + Quote(number) +
             ", а кроссворд программы знает только номера слов 1, 2, 3…");
    }
    word.number = *n;
    word.numberText = std::to_string(*n);
    const std::string name = "слово " + word.numberText + " " + DirectionText(across);
    if (!text.is_string()) Refuse("у слова " + word.numberText + " " + DirectionText(across) + " нет вопроса");
    std::string clue = Utf8ToCp1251(PlainClueText(text.get_ref<const std::string&>()));
    // Control characters become blanks so no clue carries a tab or a line break into the state.
    std::replace_if(clue.begin(), clue.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
    word.clue = std::string(TrimBytes(clue));
    if (word.clue.empty()) Refuse("у слова " + word.numberText + " " + DirectionText(across) + " пустой вопрос");
    // One number may appear once across and once down, but never twice in one direction.
    for (const Word& other : m_words) {
      if (other.across == across && other.number == word.number) Refuse(name + " задано дважды");
    }

    if (cells) {
      if (!cells->is_array() || cells->empty()) Refuse("у слова " + word.numberText + " " + DirectionText(across) + " непонятный список клеток");
      if (cells->size() > size_t(kSlotPositions)) {
        Refuse(name + " длиной " + std::to_string(cells->size()) + " букв, а слово кроссворда не длиннее " +
               std::to_string(kSlotPositions));
      }
      for (const Json& place : *cells) {
        std::optional<int64_t> x, y;
        if (place.is_array() && place.size() == 2) {
          x = WholeNumber(place[0]);
          y = WholeNumber(place[1]);
        }
        // ipuz cells are 1-based [column, row], so [1, 1] becomes place (0, 0), and anything
        // outside the grid is refused.
        if (!x || !y || *x < 1 || *y < 1 || *x > m_width || *y > m_height) {
          Refuse(name + ": клетка " + Quote(place) + " вне сетки");
        }
        word.places.emplace_back(int(*x - 1), int(*y - 1));
      }
    } else {
      // Without cells, the word starts at the first labelled square in reading order whose label
      // equals the number. It runs right or down until a bar, a block or the grid edge.
      std::optional<std::pair<int, int>> start;
      for (int row = 0; row < m_height && !start; ++row) {
        for (int column = 0; column < m_width && !start; ++column) {
          if (At(column, row).exists && At(column, row).label == word.numberText) start.emplace(column, row);
        }
      }
      if (!start) Refuse("к вопросу " + word.numberText + " " + DirectionText(across) + " в сетке нет клетки с этим номером");
      auto [column, row] = *start;
      word.places.emplace_back(column, row);
      // One past the longest word a file holds, so that a longer run is seen.
      while (word.places.size() <= size_t(kSlotPositions) && !BarAfter(column, row, across) &&
             IsSquare(column + (across ? 1 : 0), row + (across ? 0 : 1))) {
        (across ? column : row) += 1;
        word.places.emplace_back(column, row);
      }
    }
    CheckWord(word, name);
    m_words.push_back(std::move(word));
  }

  void CheckWord(const Word& word, const std::string& name) const {
    // A one-letter word is refused even when a clue names it.
    if (word.places.size() < 2) Refuse(name + " из одной буквы, а в кроссворде программы слова от двух букв");
    if (word.places.size() > size_t(kSlotPositions)) {
      Refuse(name + " длиннее " + std::to_string(kSlotPositions) + " букв, а слово кроссворда не длиннее " +
             std::to_string(kSlotPositions));
    }
    for (size_t i = 0; i < word.places.size(); ++i) {
      const auto [column, row] = word.places[i];
      if (!At(column, row).exists) Refuse(name + ": в клетке " + PlaceText(column, row) + " нет места для буквы");
      if (i == 0) continue;
      const auto [pc, pr] = word.places[i - 1];
      // Each place must lie exactly one step after the last in the word's direction: across (3, 2)
      // then (4, 2), down (3, 2) then (3, 3).
      const bool next = word.across ? (row == pr && column == pc + 1) : (column == pc && row == pr + 1);
      if (!next) Refuse(name + " не идёт подряд " + DirectionText(word.across) + " клетка за клеткой");
      // A bar inside a word splits it, whether the cells came from the file or from the walk.
      if (BarAfter(pc, pr, word.across)) Refuse(name + " перегорожено чертой после клетки " + PlaceText(pc, pr));
    }
  }

  // Two squares side by side without a bar between them must be neighbours
  // in a word, and every square must belong to a word: otherwise the grid
  // says something the crossword's words cannot.
  void CheckCoverage() const {
    // For each square, how many words pass through it, across and down together.
    const size_t count = m_squares.size();
    std::vector<int> words(count, 0);
    // Per direction (0 across, 1 down): in a word of it, and joined to the next square by one.
    std::vector<bool> inWord[2] = {std::vector<bool>(count), std::vector<bool>(count)};
    std::vector<bool> joined[2] = {std::vector<bool>(count), std::vector<bool>(count)};
    for (const Word& word : m_words) {
      const int d = word.across ? 0 : 1;
      for (size_t i = 0; i < word.places.size(); ++i) {
        const size_t index = size_t(word.places[i].second) * size_t(m_width) + size_t(word.places[i].first);
        ++words[index];
        inWord[d][index] = true;
        if (i + 1 < word.places.size()) joined[d][index] = true;
      }
    }
    const auto indexOf = [this](int column, int row) { return size_t(row) * size_t(m_width) + size_t(column); };
    for (int row = 0; row < m_height; ++row) {
      for (int column = 0; column < m_width; ++column) {
        if (!At(column, row).exists) continue;
        for (const bool across : {true, false}) {
          const int d = across ? 0 : 1;
          const int nc = column + (across ? 1 : 0), nr = row + (across ? 0 : 1);
          // A pair is fine when there is no square beside, a bar lies between them, or one word
          // already joins them.
          if (!IsSquare(nc, nr) || BarAfter(column, row, across) || joined[d][indexOf(column, row)]) continue;
          // When either square already lies in a word of this direction, the two touch without
          // being one word. Otherwise the whole run has no clue, which is reported below.
          if (inWord[d][indexOf(column, row)] || inWord[d][indexOf(nc, nr)]) {
            Refuse("клетки " + PlaceText(column, row) + " и " + PlaceText(nc, nr) + " стоят рядом " +
                   DirectionText(across) + " без черты между ними, но не входят в одно слово");
          }
          // The run of squares these two lie in, from its first square.
          int sc = column, sr = row;
          // Walks back over squares with no bar between them, so the message names the run by its
          // first square.
          while (IsSquare(sc - (across ? 1 : 0), sr - (across ? 0 : 1)) &&
                 !BarAfter(sc - (across ? 1 : 0), sr - (across ? 0 : 1), across)) {
            (across ? sc : sr) -= 1;
          }
          Refuse("нет вопроса к слову " + std::string(DirectionText(across)) + " с клетки " + PlaceText(sc, sr));
        }
      }
    }
    for (int row = 0; row < m_height; ++row) {
      for (int column = 0; column < m_width; ++column) {
        // Catches a square that no word covers in either direction, such as a lone square between
        // blocks.
        if (At(column, row).exists && words[indexOf(column, row)] == 0) {
          Refuse("клетка " + PlaceText(column, row) + " не входит ни в одно слово");
        }
      }
    }
  }

  // The working grid and where the crop lies in it: this program's own field
  // when it fits the grid, otherwise the crop at the top left of a grid of
  // the usual size or larger.
  void Placement(int& gridSize, int& left, int& top) const {
    gridSize = std::max({kStandardGridSize, m_width, m_height});
    left = top = 0;
    if (!m_doc.contains(kPlacementField) || !m_doc[kPlacementField].is_object()) return;
    const Json& placement = m_doc[kPlacementField];
    if (!placement.contains("gridsize") || !placement.contains("column") || !placement.contains("row")) return;
    const std::optional<int64_t> g = WholeNumber(placement["gridsize"]);
    const std::optional<int64_t> c = WholeNumber(placement["column"]);
    const std::optional<int64_t> r = WholeNumber(placement["row"]);
    // Below 4 a word down could not be told from one across by its cell numbers.
    if (!g || !c || !r || *g < 4 || *g > kMaxGridSize || *c < 0 || *r < 0 || *c + m_width > *g || *r + m_height > *g) return;
    gridSize = int(*g);
    left = int(*c);
    top = int(*r);
  }

  const Json& m_doc;
  std::string m_block = "#";
  std::optional<Json> m_empty;
  int m_width = 0;
  int m_height = 0;
  std::vector<Square> m_squares;  // row by row
  std::vector<Word> m_words;
};

void IpuzReader::Store(CrosswordState& state) const {
  // Slot order: the file's own numbers when they run 1…N over both
  // directions, otherwise by number, across first.
  std::vector<size_t> order(m_words.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::set<int64_t> numbers;
  for (const Word& word : m_words) numbers.insert(word.number);
  // True exactly when the numbers are distinct and the largest equals the count, which makes them
  // 1…N since none is below 1. For 1 across, 1 down and 2 across it is false, and the sort puts
  // the across 1 first.
  const bool ownNumbers = numbers.size() == m_words.size() && *numbers.rbegin() == int64_t(m_words.size());
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (m_words[a].number != m_words[b].number) return m_words[a].number < m_words[b].number;
    return !ownNumbers && m_words[a].across && !m_words[b].across;
  });

  int gridSize = 0, left = 0, top = 0;
  Placement(gridSize, left, top);
  // Cell numbers run down the columns of the working grid. With gridSize 15, left 2 and top 1,
  // square (3, 0) is (3 + 2) × 15 + 0 + 1 = 76.
  const auto cellOf = [&](int column, int row) { return (column + left) * gridSize + row + top; };

  // Reached only after Read has thrown nothing, so a refused file never clears the state.
  ClearCrosswordState(state);
  state.GridSize = gridSize;
  state.SlotCount = int32_t(m_words.size());
  state.Title = OwnTitle();
  for (int s = 0; s < kStoredSlots; ++s) {
    Slot& slot = state.Slots[s];
    // The reset keeps clues; a crossword from elsewhere brings its own or none.
    slot.Clue.clear();
    if (size_t(s) >= order.size()) continue;
    const Word& word = m_words[order[size_t(s)]];
    for (int j = 0; j < kLayoutColumns; ++j) slot.Cells[j] = -1;
    for (size_t j = 0; j < word.places.size(); ++j) {
      const auto [column, row] = word.places[j];
      slot.Cells[j] = cellOf(column, row);
      slot.Letters[j] = At(column, row).letter;
      slot.Word += At(column, row).letter;
    }
    slot.Length = int32_t(word.places.size());
    slot.Filled = true;
    slot.Clue = word.clue;
  }
  for (int row = 0; row < m_height; ++row) {
    for (int column = 0; column < m_width; ++column) {
      const Square& square = At(column, row);
      if (!square.exists) continue;
      const int cell = cellOf(column, row);
      // Cells of the working grid outside the crop keep what the reset left.
      state.CellLetters[size_t(cell)] = Bytes(1, square.letter);
      if (square.entered) state.EnteredLetters[size_t(cell)] = Bytes(1, square.entered);
    }
  }
}

}  // namespace

std::string ComposeIpuz(const CrosswordState& state) {
  const GridModel model = BuildGridModel(state);
  // Clamped so the division in the placement below never divides by zero, even for a state with
  // GridSize 0 or less.
  const int gridSize = std::clamp(state.GridSize, 1, kMaxGridSize);

  OrderedJson puzzle = OrderedJson::array();
  OrderedJson solution = OrderedJson::array();
  OrderedJson saved = OrderedJson::array();
  for (int row = 0; row < model.rows; ++row) {
    OrderedJson puzzleRow = OrderedJson::array();
    OrderedJson solutionRow = OrderedJson::array();
    OrderedJson savedRow = OrderedJson::array();
    for (int column = 0; column < model.columns; ++column) {
      const int index = model.SquareAt(column, row);
      // Positions without a square are written as the block marker in all three grids.
      if (index < 0) {
        puzzleRow.push_back("#");
        solutionRow.push_back("#");
        savedRow.push_back("#");
        continue;
      }
      const GridSquare& square = model.squares[size_t(index)];
      // Only the first number goes in the cell, and 0 means none, matching the empty marker
      // written below.
      const int number = square.numbers.empty() ? 0 : square.numbers.front();
      std::string bars;
      if (square.barRight) bars += 'R';
      if (square.barBelow) bars += 'B';
      // A plain square is written as a bare number. A square with bars, or with two words starting
      // there, becomes an object with a style.
      if (bars.empty() && square.numbers.size() < 2) {
        puzzleRow.push_back(number);
      } else {
        OrderedJson style = OrderedJson::object();
        if (!bars.empty()) style["barred"] = bars;
        // The second word starting here: its number in the top right corner,
        // as the program's own picture shows it.
        if (square.numbers.size() >= 2) style["mark"] = {{"TR", std::to_string(square.numbers[1])}};
        puzzleRow.push_back({{"cell", number}, {"style", style}});
      }
      solutionRow.push_back(square.letter);
      // Trimmed, so an untyped square is written as an empty string, which ReadSaved reads back as
      // nothing.
      savedRow.push_back(std::string(TrimBytes(square.entered)));
    }
    puzzle.push_back(std::move(puzzleRow));
    solution.push_back(std::move(solutionRow));
    saved.push_back(std::move(savedRow));
  }

  OrderedJson clues = OrderedJson::object();
  for (const bool across : {true, false}) {
    OrderedJson list = OrderedJson::array();
    for (const int w : across ? model.across : model.down) {
      const GridWord& word = model.words[size_t(w)];
      OrderedJson cells = OrderedJson::array();
      for (const int index : word.squares) {
        const GridSquare& square = model.squares[size_t(index)];
        // 1-based [column, row], the form ReadClue expects in cells.
        cells.push_back({square.column + 1, square.row + 1});
      }
      list.push_back({{"number", word.number},
                      {"clue", EscapeClue(word.clue)},
                      {"enumeration", std::to_string(word.squares.size())},
                      {"cells", std::move(cells)}});
    }
    clues[across ? "Across" : "Down"] = std::move(list);
  }

  // Where the crop lies in the working grid, from any square's cell number.
  int left = 0, top = 0;
  if (!model.squares.empty()) {
    const GridSquare& first = model.squares.front();
    // Inverts cellOf in Store. Cell 76 in a grid of 15 at column 3, row 0 gives left 76 / 15 − 3 =
    // 2 and top 76 % 15 − 0 = 1.
    left = first.cell / gridSize - first.column;
    top = first.cell % gridSize - first.row;
  }

  OrderedJson doc = OrderedJson::object();
  doc["version"] = kVersion;
  doc["kind"] = OrderedJson::array({kCrosswordKind});
  // A negative slot count is passed as 0.
  doc["title"] = CrosswordTitle(std::max(state.SlotCount, 0), Cp1251ToUtf8(NormalisedTitle(state.Title)));
  doc["origin"] = kOrigin;
  doc["block"] = "#";
  // Tells a reader that the cell value 0 marks a square without a number.
  doc["empty"] = 0;
  doc["dimensions"] = {{"width", model.columns}, {"height", model.rows}};
  doc["puzzle"] = std::move(puzzle);
  doc["solution"] = std::move(solution);
  doc["saved"] = std::move(saved);
  doc["clues"] = std::move(clues);
  // Read back by Placement, so the cell numbers survive a round trip.
  doc[kPlacementField] = {{"gridsize", gridSize}, {"column", left}, {"row", top}};
  return LaidOut(doc);
}

bool LooksLikeIpuz(std::string_view bytes) {
  // After a UTF-8 byte-order mark and blanks, any text that starts with '{' is taken as ipuz.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string_view text = TrimBytes(bytes);
  return !text.empty() && text.front() == '{';
}

IpuzProblem ParseIpuz(std::string_view bytes, CrosswordState& state) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Checked on the raw text before parsing, so a deeply nested document is refused without being
  // built.
  if (!NestingWithin(bytes, kMaxNesting)) {
    return {true, "в файле JSON вложен глубже " + std::to_string(kMaxNesting) + " уровней — это не кроссворд"};
  }
  Json doc;
  try {
    doc = Json::parse(bytes);
  } catch (const Json::parse_error& e) {
    // e.byte is the parser's position in the text, so the user can find the spot.
    return {true, "файл не читается как JSON: ошибка около байта " + std::to_string(e.byte)};
  } catch (const Json::exception&) {
    // A number too large for any type, for one.
    return {true, "файл не читается как JSON: в нём число вне всяких пределов"};
  }
  try {
    IpuzReader reader(doc);
    reader.Read();
    // Store runs only when Read has thrown nothing, so a refusal leaves the state as it was.
    reader.Store(state);
  } catch (const Refusal& refusal) {
    return {true, refusal.message};
  } catch (const Json::exception&) {
    // Every value is checked for its type before it is taken; this is the net under that.
    return {true, "в файле значение не того вида, какой нужен кроссворду"};
  }
  return {};
}

}  // namespace zoreslov
