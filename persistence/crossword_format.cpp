#include "persistence/crossword_format.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/cp1251.h"
#include "core/parse_number.h"

namespace zoreslov {
namespace {

// ClueLines keeps entry 0 unused, so only that many slots can have a clue line.
constexpr int kMaxSlotCount = std::min(kStoredSlots, kClueLineCapacity - 1);

void AppendNumber(Bytes& out, int32_t value) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
  out += "\r\n";
}

void AppendText(Bytes& out, std::string_view text) {
  const size_t start = out.size();
  out.append(text);
  std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                  [](char c) { return c == '\r' || c == '\n'; }, ' ');
  out += "\r\n";
}

void AppendLetter(Bytes& out, char letter) {
  AppendText(out, letter == 0 ? std::string_view() : std::string_view(&letter, 1));
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 after its byte-order mark → UTF-8; unpaired surrogates and a
// trailing odd byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](size_t i) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<uint32_t>(hi << 8 | lo);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
  }
  if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

// A file with a byte-order mark of UTF-8 or UTF-16 is converted to
// Windows-1251 (characters outside the code page become "?") and `storage`
// holds the result; otherwise the bytes are the text.
std::string_view DecodeToCp1251(std::string_view bytes, std::string& storage) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    storage = Utf8ToCp1251(bytes.substr(3));
  } else if (bytes.starts_with("\xFF\xFE")) {
    storage = Utf8ToCp1251(Utf16ToUtf8(bytes.substr(2), false));
  } else if (bytes.starts_with("\xFE\xFF")) {
    storage = Utf8ToCp1251(Utf16ToUtf8(bytes.substr(2), true));
  } else {
    return bytes;
  }
  return storage;
}

// The first kCrosswordFileLines lines; the rest of the text is never split.
class FileLines {
 public:
  explicit FileLines(std::string_view text) : m_text(text) {
    m_lines.reserve(kCrosswordFileLines);
    size_t pos = 0;
    while (pos < text.size() && static_cast<int>(m_lines.size()) < kCrosswordFileLines) {
      size_t end = pos;
      while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
      m_lines.push_back({pos, end - pos});
      if (end == text.size()) break;
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
  }

  // 1-based; a line the file does not have is empty.
  std::string_view text(int line) const {
    if (line < 1 || line > static_cast<int>(m_lines.size())) return {};
    const Span& span = m_lines[line - 1];
    return m_text.substr(span.start, span.length);
  }

  int32_t number(int line) const { return ParseNumber(text(line)); }

 private:
  struct Span {
    size_t start;
    size_t length;
  };
  std::string_view m_text;
  std::vector<Span> m_lines;
};

int WordLine(int slot) { return kFirstSlotLine + kSlotBlockLines * slot; }
int LetterLine(int slot, int position) { return WordLine(slot) + 1 + 2 * position; }
int CellLine(int slot, int position) { return WordLine(slot) + 2 + 2 * position; }
int LengthLine(int slot) { return WordLine(slot) + 61; }

FormatProblem Refuse(int line, const std::string& what) {
  return FormatProblem{true, line, "строка " + std::to_string(line) + ": " + what};
}

// Everything later code indexes by: the grid must fit the stored cells, and
// every position of every word must be a cell of the grid.
FormatProblem CheckLimits(const FileLines& lines) {
  const int32_t gridSize = lines.number(3);
  if (gridSize < 1 || gridSize > kMaxGridSize) {
    return Refuse(3, "размер сетки " + std::to_string(gridSize) + " вне пределов от 1 до " +
                         std::to_string(kMaxGridSize));
  }
  const int32_t slotCount = lines.number(4);
  if (slotCount < 0 || slotCount > kMaxSlotCount) {
    return Refuse(4, "число слов " + std::to_string(slotCount) + " вне пределов от 0 до " +
                         std::to_string(kMaxSlotCount));
  }
  const int32_t cellCount = gridSize * gridSize;
  for (int s = 0; s < slotCount; ++s) {
    const int32_t length = lines.number(LengthLine(s));
    if (length < 1 || length > kSlotPositions) {
      return Refuse(LengthLine(s), "длина слова " + std::to_string(s + 1) + " равна " + std::to_string(length) +
                                       ", а должна быть от 1 до " + std::to_string(kSlotPositions));
    }
    for (int j = 0; j < length; ++j) {
      const int32_t cell = lines.number(CellLine(s, j));
      if (cell < 0 || cell >= cellCount) {
        return Refuse(CellLine(s, j), "клетка " + std::to_string(cell) + " буквы " + std::to_string(j + 1) +
                                          " слова " + std::to_string(s + 1) + " вне сетки (от 0 до " +
                                          std::to_string(cellCount - 1) + ")");
      }
    }
  }
  return {};
}

}  // namespace

Bytes ComposeCrosswordFile(const CrosswordState& state, PictureSize size) {
  Bytes out;
  out.reserve(64 * 1024);
  AppendNumber(out, size.width);
  AppendNumber(out, size.height);
  AppendNumber(out, state.GridSize);
  AppendNumber(out, state.SlotCount);
  for (int s = 0; s < kStoredSlots; ++s) {
    const Slot& slot = state.Slots[s];
    AppendText(out, slot.Word);
    for (int j = 0; j < kSlotPositions; ++j) {
      AppendLetter(out, slot.Letters[j]);
      AppendNumber(out, slot.Cells[j]);
    }
    AppendNumber(out, slot.Length);
    AppendNumber(out, slot.Reserved1);
    AppendNumber(out, slot.Reserved2);
    AppendNumber(out, slot.Filled ? 1 : 0);
    AppendText(out, slot.Clue);
  }
  for (int c = 0; c < kStoredCells; ++c) {
    AppendText(out, state.CellLetters[c]);
    AppendText(out, state.EnteredLetters[c]);
  }
  return out;
}

FormatProblem ParseCrosswordFile(std::string_view bytes, CrosswordState& state, PictureSize& size) {
  std::string decoded;
  const FileLines lines(DecodeToCp1251(bytes, decoded));
  FormatProblem problem = CheckLimits(lines);
  if (problem.refused) return problem;

  size = PictureSize{lines.number(1), lines.number(2)};
  state.GridSize = lines.number(3);
  state.SlotCount = lines.number(4);
  for (int s = 0; s < kStoredSlots; ++s) {
    Slot& slot = state.Slots[s];
    slot.Word = lines.text(WordLine(s));
    for (int j = 0; j < kSlotPositions; ++j) {
      const std::string_view letter = lines.text(LetterLine(s, j));
      slot.Letters[j] = letter.empty() ? '\0' : letter.front();
      slot.Cells[j] = lines.number(CellLine(s, j));
    }
    slot.Length = lines.number(LengthLine(s));
    slot.Reserved1 = lines.number(LengthLine(s) + 1);
    slot.Reserved2 = lines.number(LengthLine(s) + 2);
    slot.Filled = lines.number(LengthLine(s) + 3) == 1;
    slot.Clue = lines.text(LengthLine(s) + 4);
  }
  for (int c = 0; c < kStoredCells; ++c) {
    state.CellLetters[c] = lines.text(kFirstCellLine + 2 * c);
    state.EnteredLetters[c] = lines.text(kFirstCellLine + 2 * c + 1);
  }
  return problem;
}

}  // namespace zoreslov
