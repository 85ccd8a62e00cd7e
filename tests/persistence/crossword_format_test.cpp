/*
 * Tests the crossword file format in memory. ComposeCrosswordFile turns a CrosswordState and
 * picture size into code page 1251 text of fixed CR LF lines, and ParseCrosswordFile reads such
 * text back or refuses it with a FormatProblem that names the line. A golden file from the test
 * data folder, with GoldenState built to match it, anchors the layout. RandomState fills every
 * stored field with values inside the file's limits for round trips, and MarkUnstoredParts sets
 * fields the file lacks, so reads can be shown to leave them alone. Helpers rewrite single golden
 * lines, change line ends and encodings, and read only the fixed lines, to probe number parsing,
 * limits, header detection and the title line.
 */
#include <gtest/gtest.h>

#include <QString>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/dictionary.h"
#include "core/run_control.h"
#include "persistence/crossword_format.h"
#include "resources/builtin_resources.h"
#include "tests/persistence/state_compare.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

using testing::MakeCrossword;
using testing::StoredPartsEqual;
using testing::WholeStatesEqual;

std::string ReadData(const std::string& name) {
  // ZORESLOV_PERSISTENCE_DATA is a folder path supplied at build time; binary mode keeps CR LF as
  // it is in the file.
  std::ifstream in(std::string(ZORESLOV_PERSISTENCE_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The crossword of data/golden.crs, built by hand in the same way.
std::unique_ptr<CrosswordState> GoldenState() {
  // Slot 2 lies beyond SlotCount 2, but the file still stores it, so the leftover slot below
  // checks that words outside the crossword are written and read as well.
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "Домашний мурлыка"}, {"КИТ", 0, 0, false, "Морской великан"}});
  Slot& leftover = state->Slots[2];
  leftover.Word = Utf8ToCp1251("СОН");
  leftover.Length = 3;
  leftover.Clue = Utf8ToCp1251("Остаток прежнего кроссворда");
  // Positions 0 to 2 hold cells 5, 6 and 7, positions 3 to 19 hold −1, and the rest 0: j = 1 gives
  // 6, j = 10 gives −1, j = 25 gives 0.
  for (int j = 0; j < kSlotPositions; ++j) leftover.Cells[j] = j < 3 ? 5 + j : (j < 20 ? -1 : 0);
  for (int j = 0; j < 3; ++j) leftover.Letters[j] = leftover.Word[j];
  state->EnteredLetters[20] = Utf8ToCp1251("О");
  // A blank entered letter, which must read back as a blank and not as an empty string.
  state->EnteredLetters[1] = " ";
  return state;
}

constexpr PictureSize kGoldenSize{129, 114};

// Splits only on the CR LF pair, so a lone CR or LF stays inside a line. A final line end adds no
// empty line: "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}, and empty input gives no lines.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Puts the end after every line, the last included, which is the shape of a composed file.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// A state in which every stored field holds arbitrary values within the limits
// a file must respect: all bytes but CR and LF in texts, any int32 where no
// limit applies.
std::unique_ptr<CrosswordState> RandomState(unsigned seed) {
  std::mt19937 rng(seed);
  // Both bounds are included.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // MIN and MAX each a quarter of the time and an arbitrary 32-bit value otherwise, so the
  // extremes are always well covered.
  auto anyInt = [&]() -> int32_t {
    switch (pick(0, 3)) {
      case 0: return INT32_MIN;
      case 1: return INT32_MAX;
      default: return static_cast<int32_t>(rng());
    }
  };
  // Every byte but CR and LF, which a text value cannot keep
  // (LineBreaksInsideTextValuesCannotShiftTheLines shows them becoming blanks).
  auto byte = [&]() {
    char c;
    do c = static_cast<char>(pick(0, 255)); while (c == '\r' || c == '\n');
    return c;
  };
  auto text = [&](int maxLength) {
    std::string s(pick(0, maxLength), ' ');
    for (char& c : s) c = byte();
    return s;
  };

  auto state = std::make_unique<CrosswordState>();
  state->GridSize = pick(1, kMaxGridSize);
  // Up to 99 words, the most the clue lines have room for; a Title is never set, so composed files
  // have no title line.
  state->SlotCount = pick(0, 99);
  const int cells = state->GridSize * state->GridSize;
  for (int s = 0; s < kStoredSlots; ++s) {
    Slot& slot = state->Slots[s];
    const bool inCrossword = s < state->SlotCount;
    slot.Word = text(12);
    // Only slots inside the crossword must have a length the reader accepts; outside it, any value
    // must round-trip.
    slot.Length = inCrossword ? pick(1, kSlotPositions) : anyInt();
    for (int j = 0; j < kSlotPositions; ++j) {
      // A NUL letter a quarter of the time, so empty letter positions round-trip too.
      slot.Letters[j] = pick(0, 3) == 0 ? '\0' : byte();
      // Cells must lie in the grid only for positions inside a word; past the word, or outside the
      // crossword, the reader accepts anything.
      slot.Cells[j] = inCrossword && j < slot.Length ? pick(0, cells - 1) : anyInt();
    }
    slot.Reserved1 = anyInt();
    slot.Reserved2 = anyInt();
    slot.Filled = pick(0, 1) == 1;
    slot.Clue = text(80);
  }
  for (int c = 0; c < kStoredCells; ++c) {
    state->CellLetters[c] = text(2);
    state->EnteredLetters[c] = text(2);
  }
  return state;
}

// Fields a file does not hold, set to values a read must leave alone.
void MarkUnstoredParts(CrosswordState& state) {
  // Slots inside and beyond the stored range get the same markers, because Coverage and
  // CrossingSlot are not held for any slot.
  for (int s : {0, 57, 99, 100, 299}) {
    state.Slots[s].Coverage.fill(2);
    state.Slots[s].CrossingSlot[399] = 7;
  }
  // Slots 100 and 299 lie beyond the stored slots, so their word and clue must survive a read.
  state.Slots[100].Word = state.Slots[299].Clue = "unstored";
  state.CellLetters[1000] = state.EnteredLetters[2999] = "Z";
  state.ClueLines[1] = "1. clue";
  // Layout and slot cells, clue lines and the variant counter are working data the file does not
  // hold.
  state.LayoutCells[3][4] = state.SlotCells[5][6] = 42;
  state.VariantCounter = 123;
}

TEST(CrosswordFileFormat, WriterProducesTheHandMadeGoldenFile) {
  const auto state = GoldenState();
  // The writer must match the golden file byte for byte.
  EXPECT_EQ(ComposeCrosswordFile(*state, kGoldenSize), ReadData("golden.crs"));
}

TEST(CrosswordFileFormat, ReaderRestoresTheHandMadeGoldenFile) {
  // A random state with markers, so any stored field the reader failed to set would differ from
  // the golden crossword.
  auto state = RandomState(7);
  MarkUnstoredParts(*state);
  PictureSize size;
  const FormatProblem problem = ParseCrosswordFile(ReadData("golden.crs"), *state, size);
  ASSERT_FALSE(problem.refused) << problem.messageUtf8;
  EXPECT_EQ(size, kGoldenSize);
  EXPECT_TRUE(StoredPartsEqual(*state, *GoldenState()));
  EXPECT_EQ(state->EnteredLetters[1], " ");
  EXPECT_TRUE(state->Slots[0].Filled);
  EXPECT_FALSE(state->Slots[2].Filled);
}

// Thirty random states are written and read back; the picture size runs far below zero because
// nothing limits it: seed 1 gives width 37 − 500 = −463 and height INT32_MIN + 1.
TEST(CrosswordFileFormat, ArbitraryStatesRoundTripAndKeepTheUnstoredParts) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    const auto written = RandomState(seed);
    const PictureSize size{static_cast<int32_t>(seed) * 37 - 500, INT32_MIN + static_cast<int32_t>(seed)};
    const Bytes bytes = ComposeCrosswordFile(*written, size);

    const std::vector<std::string> lines = SplitCrLf(bytes);
    // Without a title, a file has exactly kCrosswordFileLines lines, the last one ended by CR LF,
    // and no stray CR or LF inside any line.
    ASSERT_EQ(lines.size(), size_t(kCrosswordFileLines));
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    for (const std::string& line : lines) ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(lines[kFirstCellLine - 1], written->CellLetters[0]);
    // Cell letters start on kFirstCellLine, and each cell takes two lines with its entered letter
    // second, so entered letter 999 sits at index kFirstCellLine + 1998.
    EXPECT_EQ(lines[kFirstCellLine + 2 * 999], written->EnteredLetters[999]);

    auto read = std::make_unique<CrosswordState>();
    MarkUnstoredParts(*read);
    // A copy taken before the read, against which every unstored part is compared afterwards.
    auto expectedUnstored = std::make_unique<CrosswordState>(*read);
    PictureSize readSize;
    const FormatProblem problem = ParseCrosswordFile(bytes, *read, readSize);
    ASSERT_FALSE(problem.refused) << problem.messageUtf8;
    EXPECT_EQ(readSize, size);
    EXPECT_TRUE(StoredPartsEqual(*read, *written));

    // Whatever the file does not hold is as it was before the read.
    for (int s = 0; s < kSlotCapacity; ++s) {
      // Runs over the full slot capacity, including slots the file does not store.
      ASSERT_EQ(read->Slots[s].Coverage, expectedUnstored->Slots[s].Coverage);
      ASSERT_EQ(read->Slots[s].CrossingSlot, expectedUnstored->Slots[s].CrossingSlot);
    }
    EXPECT_EQ(read->Slots[100], expectedUnstored->Slots[100]);
    EXPECT_EQ(read->Slots[299], expectedUnstored->Slots[299]);
    EXPECT_EQ(read->CellLetters[1000], "Z");
    EXPECT_EQ(read->EnteredLetters[2999], "Z");
    EXPECT_EQ(read->ClueLines, expectedUnstored->ClueLines);
    EXPECT_EQ(read->LayoutCells, expectedUnstored->LayoutCells);
    EXPECT_EQ(read->SlotCells, expectedUnstored->SlotCells);
    EXPECT_EQ(read->VariantCounter, 123);
  }
}

// A reader that knows only the fixed lines, as the format was first laid
// down: every value by its line number, lines after the last fixed one never
// looked at. It gives the words, cells, clues and letters of the crossword.
struct FixedLineCrossword {
  int gridSize = 0;
  int slotCount = 0;
  std::vector<std::string> words, clues;
  std::vector<std::vector<int>> cells;
  std::vector<std::string> cellLetters;
  // The defaulted comparison compares every field, so two readings can be checked with EXPECT_EQ.
  bool operator==(const FixedLineCrossword&) const = default;
};

FixedLineCrossword ReadFixedLines(const std::string& bytes) {
  std::vector<std::string> lines = SplitCrLf(bytes);
  // Pads with empty lines or cuts the extra ones, so the title line, if present, is never seen.
  lines.resize(kCrosswordFileLines);  // missing lines read as empty, later ones are ignored
  // atoi on a 1-based file line; text with no leading number reads as 0.
  const auto number = [&](int line) { return std::atoi(lines[line - 1].c_str()); };
  FixedLineCrossword c;
  c.gridSize = number(3);
  c.slotCount = number(4);
  for (int s = 0; s < c.slotCount; ++s) {
    // b is the word line of slot s. From it, cell j is at b + 2 + 2j, the length at b + 61 and the
    // clue at b + 65, the same offsets that CellLine and LengthLine use.
    const int b = kFirstSlotLine + kSlotBlockLines * s;
    c.words.push_back(lines[b - 1]);
    c.clues.push_back(lines[b + 65 - 1]);
    std::vector<int> cells;
    for (int j = 0; j < number(b + 61); ++j) cells.push_back(number(b + 2 + 2 * j));
    c.cells.push_back(cells);
  }
  // Reads only as many cells as the grid has, gridSize × gridSize, every second line from
  // kFirstCellLine.
  for (int i = 0; i < c.gridSize * c.gridSize; ++i) c.cellLetters.push_back(lines[kFirstCellLine + 2 * i - 1]);
  return c;
}

// The crossword's own title: a file without one is the file it always was;
// with one, a single line follows the fixed ones, so a reader of the fixed
// lines opens it as the same crossword, and this reader gets the title back.
TEST(CrosswordFileFormat, ATitleTakesOneLineAfterTheFixedOnes) {
  auto state = GoldenState();
  const std::string untitled = ComposeCrosswordFile(*state, kGoldenSize);
  EXPECT_EQ(untitled, ReadData("golden.crs"));

  state->Title = Utf8ToCp1251("Наш класс: весна");
  const std::string titled = ComposeCrosswordFile(*state, kGoldenSize);
  // The title is a single CR LF-ended line appended after the untitled file.
  EXPECT_EQ(titled, untitled + Utf8ToCp1251("Наш класс: весна") + "\r\n");
  EXPECT_EQ(SplitCrLf(titled).size(), size_t(kTitleLine));
  // The fixed lines are identical, so a reader that knows only them sees the same two-word
  // crossword.
  EXPECT_EQ(ReadFixedLines(titled), ReadFixedLines(untitled));
  EXPECT_EQ(ReadFixedLines(titled).words.size(), 2u);

  auto read = std::make_unique<CrosswordState>();
  // Set beforehand, so the checks show the read replaces an existing title.
  read->Title = "old";
  PictureSize size;
  ASSERT_FALSE(ParseCrosswordFile(titled, *read, size).refused);
  EXPECT_TRUE(StoredPartsEqual(*read, *state));
  EXPECT_EQ(Cp1251ToUtf8(read->Title), "Наш класс: весна");
  // A file without the line has no title, whatever the state had before.
  ASSERT_FALSE(ParseCrosswordFile(untitled, *read, size).refused);
  EXPECT_TRUE(read->Title.empty());

  // A title is one line: line breaks inside it become blanks, and it is cut
  // to its longest.
  state->Title = "A\r\nB " + std::string(300, 'x');
  const std::vector<std::string> lines = SplitCrLf(ComposeCrosswordFile(*state, kGoldenSize));
  ASSERT_EQ(lines.size(), size_t(kTitleLine));
  // CR and LF each become one blank, making "A\r\nB " five bytes, and the line is cut to
  // kMaxTitleBytes, leaving kMaxTitleBytes − 5 x's.
  EXPECT_EQ(lines.back(), "A  B " + std::string(kMaxTitleBytes - 5, 'x'));
}

TEST(CrosswordFileFormat, GeneratedCrosswordsRoundTrip) {
  // Uses the built-in dictionary resource, so the test needs no file on disk.
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  ASSERT_TRUE(text);
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *text);
  const WordIndex index(*dictionary);
  // The newspaper layout, and the original one that earlier versions wrote
  // (words running into each other, squares shared in one line).
  for (const LayoutRule rule : {LayoutRule::Newspaper, LayoutRule::Original}) {
    for (uint32_t seed : {1u, 20u, 300u}) {
      SCOPED_TRACE(seed);
      SCOPED_TRACE(rule == LayoutRule::Original ? "parts" : "newspaper");
      auto written = std::make_unique<CrosswordState>();
      ClearCrosswordState(*written);
      written->GridSize = kStandardGridSize;
      RandomSource random;
      // Seed 1 gives 6 words, seed 20 gives 9 and seed 300 gives 5 + 12 = 17.
      const int words = 5 + static_cast<int>(seed % 16);
      // The word count callback always returns the same number, so the check below can require
      // exactly that many slots.
      const GenerationResult result = RunGeneration(*written, index, random, seed, [&] { return words; }, {}, rule);
      ASSERT_EQ(result.status, GenerationStatus::Finished);
      ASSERT_EQ(written->SlotCount, words);
      // A half-solved crossword, as the solving window saves it on closing.
      written->EnteredLetters[written->Slots[0].Cells[1]] = " ";
      written->EnteredLetters[written->Slots[1].Cells[0]] = written->Slots[1].Word.substr(0, 1);

      auto read = std::make_unique<CrosswordState>();
      PictureSize size;
      const FormatProblem problem = ParseCrosswordFile(ComposeCrosswordFile(*written, {400, 300}), *read, size);
      ASSERT_FALSE(problem.refused) << problem.messageUtf8;
      EXPECT_TRUE(StoredPartsEqual(*read, *written));
      EXPECT_EQ(size, (PictureSize{400, 300}));
    }
  }
}

// Each line break inside a text value becomes one blank in the file, so the line count stays fixed
// and the cells and cell letters read back unchanged.
TEST(CrosswordFileFormat, LineBreaksInsideTextValuesCannotShiftTheLines) {
  auto state = GoldenState();
  state->Slots[0].Clue = "two\r\nlines";
  state->Slots[1].Word = "a\rb";
  state->EnteredLetters[5] = "\n";
  state->Slots[1].Letters[4] = '\n';
  const Bytes bytes = ComposeCrosswordFile(*state, kGoldenSize);
  EXPECT_EQ(SplitCrLf(bytes).size(), size_t(kCrosswordFileLines));

  auto read = std::make_unique<CrosswordState>();
  PictureSize size;
  ASSERT_FALSE(ParseCrosswordFile(bytes, *read, size).refused);
  // The CR LF pair became two blanks, and the lone CR and LF below each became one.
  EXPECT_EQ(read->Slots[0].Clue, "two  lines");
  EXPECT_EQ(read->Slots[1].Word, "a b");
  EXPECT_EQ(read->EnteredLetters[5], " ");
  EXPECT_EQ(read->Slots[1].Letters[4], ' ');
  EXPECT_EQ(read->Slots[1].Cells, state->Slots[1].Cells);
  EXPECT_EQ(read->CellLetters, state->CellLetters);
}

// The golden text converted to Unicode, which the encoding tests then write as UTF-8 or UTF-16.
QString GoldenAsUnicode() {
  return QString::fromStdString(Cp1251ToUtf8(ReadData("golden.crs")));
}

// Writes a byte order mark, then each UTF-16 code unit in the chosen byte order; characters
// outside the basic plane are already two QChar surrogates, so each half is written in turn.
std::string Utf16(const QString& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (QChar c : text) {
    const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search continues after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) text.replace(pos, from.size(), to);
  return text;
}

std::string MixedLineEnds(const std::string& crLfText) {
  // A lone CR is never followed by a lone LF: on an empty line the two would be one CR LF.
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n", "\r"};
  std::string out;
  int i = 0;
  // Line i ends with ends[i % 5], so the five kinds repeat in order through the whole file.
  for (const std::string& line : SplitCrLf(crLfText)) out += line + ends[i++ % 5];
  return out;
}

TEST(CrosswordFileFormat, LineEndsAndByteOrderMarksReadTheSameCrossword) {
  const std::string golden = ReadData("golden.crs");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"LF", ReplaceAll(golden, "\r\n", "\n")},
      {"CR", ReplaceAll(golden, "\r\n", "\r")},
      {"CR LF, CR and LF mixed", MixedLineEnds(golden)},
      {"no final line end", golden.substr(0, golden.size() - 2)},
      // Line 8605 holds the title (empty: none); the lines after it are ignored.
      {"lines after 8605", golden + "\r\n999\r\nгарбаж\r\n\r\n"},
      {"UTF-8", "\xEF\xBB\xBF" + GoldenAsUnicode().toStdString()},
      {"UTF-16LE", Utf16(GoldenAsUnicode(), false)},
      {"UTF-16BE", Utf16(GoldenAsUnicode(), true)},
  };
  // Every variant must give the golden size and the golden crossword.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = std::make_unique<CrosswordState>();
    PictureSize size;
    const FormatProblem problem = ParseCrosswordFile(c.bytes, *state, size);
    ASSERT_FALSE(problem.refused) << problem.messageUtf8;
    EXPECT_EQ(size, kGoldenSize);
    EXPECT_TRUE(StoredPartsEqual(*state, *GoldenState()));
  }
}

TEST(CrosswordFileFormat, UnicodeTextOutsideTheCodePageBecomesQuestionMarks) {
  std::vector<std::string> lines = SplitCrLf(ReadData("golden.crs"));
  for (std::string& line : lines) line = Cp1251ToUtf8(line);
  // Index kFirstSlotLine − 1 + 65 is the clue line of slot 0.
  lines[kFirstSlotLine - 1 + 65] = "Кот 漢字 — €";
  // Index kFirstCellLine + 40 is the entered-letter line of cell 20.
  lines[kFirstCellLine + 2 * 20] = "😀";  // a surrogate pair in UTF-16
  const QString text = QString::fromStdString(Join(lines));
  // The same text as UTF-8 with a byte order mark and as UTF-16 in both byte orders.
  for (const auto& bytes : {"\xEF\xBB\xBF" + text.toStdString(), Utf16(text, false), Utf16(text, true)}) {
    auto state = std::make_unique<CrosswordState>();
    PictureSize size;
    ASSERT_FALSE(ParseCrosswordFile(bytes, *state, size).refused);
    EXPECT_EQ(state->Slots[0].Clue, Utf8ToCp1251("Кот ?? — €"));
    EXPECT_EQ(state->EnteredLetters[20], "?");
  }
}

// Lines of the golden file with some replaced (1-based line → text).
std::string GoldenWith(const std::vector<std::pair<int, std::string>>& replacements) {
  // Replacements use 1-based line numbers, matching the line numbers in refusal messages.
  std::vector<std::string> lines = SplitCrLf(ReadData("golden.crs"));
  for (const auto& [line, text] : replacements) lines[line - 1] = text;
  return Join(lines);
}

// Word line of a slot: slot blocks follow one another from kFirstSlotLine, each kSlotBlockLines
// long.
int WordLine(int slot) { return kFirstSlotLine + kSlotBlockLines * slot; }
// Each position takes two lines starting two after the word line, with its cell on the first:
// CellLine(0, 1) = kFirstSlotLine + 4.
int CellLine(int slot, int position) { return WordLine(slot) + 2 + 2 * position; }
// The length follows the 30 position pairs, so it sits 61 lines after the word.
int LengthLine(int slot) { return WordLine(slot) + 61; }

TEST(CrosswordFileFormat, NumbersAndFlagsReadThroughParseNumber) {
  // The two lines after slot 2's length; slot 2 is outside the crossword, and no limit applies to
  // these fields anyway.
  const int reserved1 = LengthLine(2) + 1, reserved2 = LengthLine(2) + 2;
  const struct {
    std::string text;
    int32_t value;
  } numbers[] = {{"20,9", 20}, {" 12abc", 12}, {"letters", 0}, {"", 0}, {"-7.9", -7}, {"99999999999", INT32_MAX}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.text);
    auto state = std::make_unique<CrosswordState>();
    PictureSize size;
    ASSERT_FALSE(ParseCrosswordFile(GoldenWith({{reserved1, n.text}, {reserved2, n.text}, {1, n.text}}), *state, size).refused);
    EXPECT_EQ(state->Slots[2].Reserved1, n.value);
    EXPECT_EQ(state->Slots[2].Reserved2, n.value);
    EXPECT_EQ(size.width, n.value);
  }
  const struct {
    std::string text;
    bool filled;
  } flags[] = {{"1", true}, {"1,7", true}, {"0", false}, {"2", false}, {"", false}, {"-1", false}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.text);
    auto state = std::make_unique<CrosswordState>();
    PictureSize size;
    ASSERT_FALSE(ParseCrosswordFile(GoldenWith({{LengthLine(2) + 3, f.text}}), *state, size).refused);
    EXPECT_EQ(state->Slots[2].Filled, f.filled);
  }
}

TEST(CrosswordFileFormat, MissingLinesReadAsEmpty) {
  auto state = GoldenState();
  MarkUnstoredParts(*state);
  PictureSize size{5, 5};
  // Only the four header lines: every other line reads as empty, giving zeros and empty texts,
  // while unstored parts such as Coverage keep their marker 2.
  ASSERT_FALSE(ParseCrosswordFile("300\r\n200\r\n20\r\n0\r\n", *state, size).refused);
  EXPECT_EQ(size, (PictureSize{300, 200}));
  auto expected = std::make_unique<CrosswordState>();
  expected->GridSize = 20;
  EXPECT_TRUE(StoredPartsEqual(*state, *expected));
  EXPECT_EQ(state->Slots[0].Coverage[0], 2);
}

TEST(CrosswordFileFormat, FilesOutsideTheDataModelAreRefusedAndChangeNothing) {
  const struct {
    std::vector<std::pair<int, std::string>> lines;
    // For the golden crossword, whose grid is 20 × 20, cells run from 0 to 399. Grid sizes must
    // lie in 1..31, word counts in 0..99 and lengths in 1..30, and a refusal names the first line
    // that breaks a rule.
    int refusedLine;  // 0: accepted
  } cases[] = {
      {{{3, "0"}}, 3},
      {{{3, "32"}}, 3},
      {{{3, "-20"}}, 3},
      {{{3, "31"}}, 0},
      {{{3, "1"}}, CellLine(0, 1)},  // cell 20 of КОТ is outside a 1 × 1 grid
      {{{4, "-1"}}, 4},
      {{{4, "100"}}, 4},  // the clue lines have room for 99 words
      {{{4, "0"}}, 0},
      {{{4, "99"}}, LengthLine(3)},  // slot 3 is empty and now part of the crossword
      {{{LengthLine(1), "0"}}, LengthLine(1)},
      {{{LengthLine(1), "31"}}, LengthLine(1)},
      {{{LengthLine(1), "4"}}, CellLine(1, 3)},  // position 3 holds −1
      {{{CellLine(1, 2), "400"}}, CellLine(1, 2)},
      {{{CellLine(1, 2), "-1"}}, CellLine(1, 2)},
      {{{CellLine(1, 2), "399"}}, 0},
      {{{CellLine(1, 3), "-5000"}}, 0},      // after the word
      {{{LengthLine(2), "0"}, {CellLine(2, 0), "-9"}}, 0},  // slot beyond SlotCount
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines) + " → " + std::to_string(c.refusedLine));
    auto state = RandomState(3);
    MarkUnstoredParts(*state);
    const auto before = std::make_unique<CrosswordState>(*state);
    // Negative sentinel values, which a refused read must not overwrite.
    PictureSize size{-3, -4};
    const FormatProblem problem = ParseCrosswordFile(GoldenWith(c.lines), *state, size);
    if (c.refusedLine == 0) {
      EXPECT_FALSE(problem.refused) << problem.messageUtf8;
      continue;
    }
    ASSERT_TRUE(problem.refused);
    EXPECT_EQ(problem.line, c.refusedLine);
    EXPECT_NE(problem.messageUtf8.find("строка " + std::to_string(c.refusedLine) + ":"), std::string::npos)
        << problem.messageUtf8;
    // Compares the whole state, unstored parts included, so a refusal leaves nothing half-read.
    EXPECT_TRUE(WholeStatesEqual(*state, *before));
    EXPECT_EQ(size, (PictureSize{-3, -4}));
  }
}

// A grid size or word count that is a number, however odd, marks a crossword
// file, damaged or not; anything else in those lines is another kind of file.
TEST(CrosswordFileFormat, HeaderLinesThatHoldNoNumberMarkAnotherKindOfFile) {
  // Read: accepted. Damaged: refused with a line number. NotCrossword: refused as another kind of
  // file.
  enum Verdict { Read, Damaged, NotCrossword };
  const struct {
    std::string grid, count;
    Verdict verdict;
  } cases[] = {
      {" 20 ", "\t2", Read},     {"20,0", "2.0", Read},       {"+20", "2", Read},
      {"0", "2", Damaged},       {"20", "-1", Damaged},       {"99999999999", "2", Damaged},
      {"", "2", NotCrossword},   {"20", "", NotCrossword},    {"2O", "2", NotCrossword},
      {"20 слов", "2", NotCrossword}, {"20", "2e1", NotCrossword}, {"-", "2", NotCrossword},
      {"20,", "2", NotCrossword},
  };
  // Blanks, tabs, a plus sign and ",0" or ".0" after the digits still read. Zero, −1 and an
  // overflowing value are numbers out of range, so the file counts as damaged. Empty text, a
  // letter O in place of zero, trailing words, an exponent, a lone minus or a comma with no digits
  // after it mark another kind of file.
  for (const auto& c : cases) {
    SCOPED_TRACE("«" + c.grid + "», «" + c.count + "»");
    auto state = GoldenState();
    PictureSize size;
    const FormatProblem problem = ParseCrosswordFile(GoldenWith({{3, c.grid}, {4, c.count}}), *state, size);
    EXPECT_EQ(problem.refused, c.verdict != Read) << problem.messageUtf8;
    EXPECT_EQ(problem.notCrossword, c.verdict == NotCrossword) << problem.messageUtf8;
    if (c.verdict == NotCrossword) {
      EXPECT_EQ(problem.messageUtf8, "это не файл кроссворда");
    }
    if (c.verdict == Damaged) {
      // rfind with position 0 checks that the message starts with the line prefix.
      EXPECT_EQ(problem.messageUtf8.rfind("строка ", 0), 0u) << problem.messageUtf8;
    }
  }
}

TEST(CrosswordFileFormat, AnEmptyFileIsRefused) {
  auto state = GoldenState();
  PictureSize size;
  const FormatProblem problem = ParseCrosswordFile("", *state, size);
  EXPECT_TRUE(problem.refused);
  EXPECT_EQ(problem.line, 3);
  EXPECT_TRUE(StoredPartsEqual(*state, *GoldenState()));
}

}  // namespace
}  // namespace zoreslov
