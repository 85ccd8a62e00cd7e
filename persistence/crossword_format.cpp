#include "persistence/crossword_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>

#include "core/cp1251.h"
#include "core/parse_number.h"

namespace zoreslov {
namespace {

// ClueLines holds slot s at entry s + 1: room for one slot fewer than its capacity.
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

// A file with a byte-order mark of UTF-8 or UTF-16 is converted to
// Windows-1251 (characters outside the code page become "?") and `storage`
// holds the result; otherwise the bytes are the text.
std::string_view DecodeToCp1251(std::string_view bytes, std::string& storage) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    storage = Utf8ToCp1251(bytes.substr(3));
  } else if (bytes.starts_with("\xFF\xFE")) {
    storage = Utf16ToCp1251(bytes.substr(2), false);
  } else if (bytes.starts_with("\xFE\xFF")) {
    storage = Utf16ToCp1251(bytes.substr(2), true);
  } else {
    return bytes;
  }
  return storage;
}

// Hands out the lines one after another; past the end of the text every line
// is empty, which is how missing lines read. The next CR and LF are searched
// with memchr and remembered, so that every byte is scanned at most twice
// whatever mix of line ends the text has.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : m_text(text), m_nextCr(Find('\r', 0)), m_nextLf(Find('\n', 0)) {}

  std::string_view next() {
    const size_t start = m_pos;
    if (start >= m_text.size()) return {};
    if (m_nextCr < start) m_nextCr = Find('\r', start);
    if (m_nextLf < start) m_nextLf = Find('\n', start);
    const size_t end = std::min(m_nextCr, m_nextLf);
    if (end == m_text.size()) {
      m_pos = end;
    } else {
      m_pos = end + 1;
      if (end == m_nextCr && m_nextLf == end + 1) ++m_pos;
    }
    return m_text.substr(start, end - start);
  }

  void skip(int lines) {
    for (int i = 0; i < lines; ++i) next();
  }

  int32_t nextNumber() { return ParseNumber(next()); }

 private:
  // Position of the next `c` from `from` on, or the end of the text.
  size_t Find(char c, size_t from) const {
    const void* hit = std::memchr(m_text.data() + from, c, m_text.size() - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - m_text.data()) : m_text.size();
  }

  std::string_view m_text;
  size_t m_pos = 0;
  // Stale while below m_pos.
  size_t m_nextCr;
  size_t m_nextLf;
};

// Slot block offsets.
constexpr int kLengthOffset = 61;
int CellOffset(int position) { return 2 + 2 * position; }

FormatProblem Refuse(int line, const std::string& what) {
  return FormatProblem{true, false, line, "строка " + std::to_string(line) + ": " + what};
}

// Whether a line holds a number as a file of this format writes it, give or
// take blanks and a fraction: an optional sign, digits, then "," or "." and
// digits.
bool HoldsNumber(std::string_view line) {
  std::string_view text = TrimBytes(line);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const auto digits = [&text] {
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    text.remove_prefix(n);
    return n;
  };
  if (digits() == 0) return false;
  if (!text.empty() && (text.front() == ',' || text.front() == '.')) {
    text.remove_prefix(1);
    if (digits() == 0) return false;
  }
  return text.empty();
}

// Everything later code indexes by: the grid must fit the stored cells, and
// every position of every word must be a cell of the grid.
FormatProblem CheckLimits(std::string_view text) {
  LineReader lines(text);
  lines.skip(2);
  // A crossword file gives its grid size and word count as numbers; a file
  // with anything else in their lines is another kind of file, not a damaged
  // crossword.
  const std::string_view gridLine = lines.next();
  const std::string_view countLine = lines.next();
  for (const auto& [line, value] : {std::pair{3, gridLine}, std::pair{4, countLine}}) {
    if (!HoldsNumber(value)) return FormatProblem{true, true, line, "это не файл кроссворда"};
  }
  const int32_t gridSize = ParseNumber(gridLine);
  if (gridSize < 1 || gridSize > kMaxGridSize) {
    return Refuse(3, "размер сетки " + std::to_string(gridSize) + " вне пределов от 1 до " +
                         std::to_string(kMaxGridSize));
  }
  const int32_t slotCount = ParseNumber(countLine);
  if (slotCount < 0 || slotCount > kMaxSlotCount) {
    return Refuse(4, "число слов " + std::to_string(slotCount) + " вне пределов от 0 до " +
                         std::to_string(kMaxSlotCount));
  }
  const int32_t cellCount = gridSize * gridSize;
  std::array<std::string_view, kSlotBlockLines> block;
  for (int s = 0; s < slotCount; ++s) {
    for (std::string_view& line : block) line = lines.next();
    const int firstLine = kFirstSlotLine + kSlotBlockLines * s;
    const int32_t length = ParseNumber(block[kLengthOffset]);
    if (length < 1 || length > kSlotPositions) {
      return Refuse(firstLine + kLengthOffset, "длина слова " + std::to_string(s + 1) + " равна " +
                                                   std::to_string(length) + ", а должна быть от 1 до " +
                                                   std::to_string(kSlotPositions));
    }
    for (int j = 0; j < length; ++j) {
      const int32_t cell = ParseNumber(block[CellOffset(j)]);
      if (cell < 0 || cell >= cellCount) {
        return Refuse(firstLine + CellOffset(j), "клетка " + std::to_string(cell) + " буквы " +
                                                     std::to_string(j + 1) + " слова " + std::to_string(s + 1) +
                                                     " вне сетки (от 0 до " + std::to_string(cellCount - 1) + ")");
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
  // Past the fixed lines, where a reader of the fixed format stops reading:
  // the file opens there as it is, and one without a title is unchanged.
  if (const Bytes title = NormalisedTitle(state.Title); !title.empty()) AppendText(out, title);
  return out;
}

FormatProblem ParseCrosswordFile(std::string_view bytes, CrosswordState& state, PictureSize& size) {
  std::string decoded;
  const std::string_view text = DecodeToCp1251(bytes, decoded);
  FormatProblem problem = CheckLimits(text);
  if (problem.refused) return problem;

  // Valid as a whole: only now is anything stored.
  LineReader lines(text);
  size.width = lines.nextNumber();
  size.height = lines.nextNumber();
  state.GridSize = lines.nextNumber();
  state.SlotCount = lines.nextNumber();
  for (int s = 0; s < kStoredSlots; ++s) {
    Slot& slot = state.Slots[s];
    slot.Word = lines.next();
    for (int j = 0; j < kSlotPositions; ++j) {
      const std::string_view letter = lines.next();
      slot.Letters[j] = letter.empty() ? '\0' : letter.front();
      slot.Cells[j] = lines.nextNumber();
    }
    slot.Length = lines.nextNumber();
    slot.Reserved1 = lines.nextNumber();
    slot.Reserved2 = lines.nextNumber();
    slot.Filled = lines.nextNumber() == 1;
    slot.Clue = lines.next();
  }
  for (int c = 0; c < kStoredCells; ++c) {
    state.CellLetters[c] = lines.next();
    state.EnteredLetters[c] = lines.next();
  }
  state.Title = NormalisedTitle(lines.next());
  return problem;
}

}  // namespace zoreslov
