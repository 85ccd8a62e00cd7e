// Crosswords to ipuz and back: generated ones over many seeds, words that
// touch, a Russian crossword written by hand as another program would write
// it, and one file for each thing a crossword file cannot hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "core/cp1251.h"
#include "core/dictionary.h"
#include "core/grid_model.h"
#include "core/random_source.h"
#include "core/run_control.h"
#include "core/themed_placement.h"
#include "core/word_index.h"
#include "persistence/crossword_file.h"
#include "persistence/crossword_format.h"
#include "persistence/ipuz_format.h"
#include "resources/builtin_resources.h"
#include "tests/persistence/state_compare.h"
#include "tests/support/crossword_fixture.h"

namespace zoreslov {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::MakeCrossword;

const fs::path kData = fs::path(ZORESLOV_PERSISTENCE_DATA) / "ipuz";

// What a round trip must keep: the grid, the title, every word with its
// cells, letters and clue, and the letters of every cell, solution and typed.
::testing::AssertionResult SameCrossword(const CrosswordState& a, const CrosswordState& b) {
  if (a.GridSize != b.GridSize) return ::testing::AssertionFailure() << "GridSize " << a.GridSize << " vs " << b.GridSize;
  if (a.SlotCount != b.SlotCount) return ::testing::AssertionFailure() << "SlotCount " << a.SlotCount << " vs " << b.SlotCount;
  if (a.Title != b.Title) {
    return ::testing::AssertionFailure() << "title «" << Cp1251ToUtf8(a.Title) << "» vs «" << Cp1251ToUtf8(b.Title) << "»";
  }
  for (int s = 0; s < a.SlotCount; ++s) {
    const Slot& x = a.Slots[s];
    const Slot& y = b.Slots[s];
    if (x.Word != y.Word || x.Length != y.Length || x.Clue != y.Clue || x.Filled != y.Filled) {
      return ::testing::AssertionFailure() << "word " << s + 1 << ": " << Cp1251ToUtf8(x.Word) << " vs "
                                           << Cp1251ToUtf8(y.Word);
    }
    for (int i = 0; i < x.Length; ++i) {
      if (x.Cells[i] != y.Cells[i] || x.Letters[i] != y.Letters[i]) {
        return ::testing::AssertionFailure() << "word " << s + 1 << ", letter " << i + 1 << " differs";
      }
    }
  }
  for (int c = 0; c < kStoredCells; ++c) {
    if (a.CellLetters[c] != b.CellLetters[c]) return ::testing::AssertionFailure() << "CellLetters[" << c << "] differs";
    if (a.EnteredLetters[c] != b.EnteredLetters[c]) return ::testing::AssertionFailure() << "EnteredLetters[" << c << "] differs";
  }
  return ::testing::AssertionSuccess();
}

std::unique_ptr<CrosswordState> RoundTrip(const CrosswordState& state) {
  auto back = std::make_unique<CrosswordState>();
  const IpuzProblem problem = ParseIpuz(ComposeIpuz(state), *back);
  EXPECT_FALSE(problem.refused) << problem.messageUtf8;
  return back;
}

// Typed letters in some squares, right and wrong, as a solver leaves them.
void TypeSomeLetters(CrosswordState& state, uint32_t seed) {
  std::mt19937 random(seed);
  for (Bytes& entered : state.EnteredLetters) entered.clear();
  const int cells = state.GridSize * state.GridSize;
  for (int c = 0; c < cells; ++c) {
    if (state.CellLetters[c].empty() || random() % 3 != 0) continue;
    state.EnteredLetters[c] = random() % 2 ? state.CellLetters[c] : Bytes(1, char(0xC0 + random() % 32));
  }
}

TEST(IpuzRoundTrip, GeneratedCrosswordsComeBackTheSame) {
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  ASSERT_TRUE(text.has_value());
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *text);
  const WordIndex index(*dictionary);
  auto state = std::make_unique<CrosswordState>();
  ClearCrosswordState(*state);
  state->GridSize = kStandardGridSize;
  int withBars = 0;
  int withSharedEnds = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const int wordCount = 5 + int(seed % 16);
    RandomSource random;
    // Both layouts: the newspaper's, and the original one in which words touch.
    const LayoutRule rule = (seed / 2) % 2 ? LayoutRule::Newspaper : LayoutRule::Original;
    ASSERT_EQ(RunGeneration(*state, index, random, seed, [&] { return wordCount; }, {}, rule).status,
              GenerationStatus::Finished);
    TypeSomeLetters(*state, seed);
    // Every other crossword under its own title; the rest without one, which
    // must not come back with the exported pages' title as their own.
    state->Title = seed % 2 ? Utf8ToCp1251("Кроссворд № " + std::to_string(seed) + " «о всём»") : Bytes();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto back = RoundTrip(*state);
    EXPECT_TRUE(SameCrossword(*state, *back));

    const std::string file = ComposeIpuz(*state);
    EXPECT_EQ(Json::parse(file)["title"], seed % 2 ? Cp1251ToUtf8(state->Title) : CrosswordTitle(state->SlotCount));
    if (file.find("\"barred\"") != std::string::npos) ++withBars;
    // Two words of one direction sharing the last square of one and the first of the other.
    for (int s = 0; s < state->SlotCount; ++s) {
      for (int t = 0; t < state->SlotCount; ++t) {
        const Slot& a = state->Slots[s];
        if (s != t && IsHorizontal(*state, s) == IsHorizontal(*state, t) && a.Cells[a.Length - 1] == state->Slots[t].Cells[0]) {
          ++withSharedEnds;
        }
      }
    }
  }
  // The seeds cover the layouts in which words touch.
  EXPECT_GT(withBars, 10);
  EXPECT_GT(withSharedEnds, 0);
}

// The themed layout, where words never touch but cross, with the program's
// own dictionary as the list.
TEST(IpuzRoundTrip, ThemedCrosswordsComeBackTheSame) {
  const auto text = FindBuiltInResource(kDictionaryResourceName);
  ASSERT_TRUE(text.has_value());
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *text);
  auto state = std::make_unique<CrosswordState>();
  ClearCrosswordState(*state);
  state->GridSize = kStandardGridSize;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    RandomSource random;
    const ThemedOutcome outcome = RunThemedPlacement(*state, *dictionary, random, seed, 15, {});
    ASSERT_EQ(outcome.result.status, GenerationStatus::Finished) << outcome.result.message;
    TypeSomeLetters(*state, seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_TRUE(SameCrossword(*state, *RoundTrip(*state)));
  }
}

// Words that touch as the random layout lets them: end to end in one square,
// end to end in squares side by side, side by side along their length, and
// two words starting in one square.
TEST(IpuzRoundTrip, TouchingWordsKeepTheirSquaresAndGetBars) {
  auto state = MakeCrossword({
      {"КОТ", 2, 1, true, "Мурлыка"},          // 1: columns 2–4, row 1
      {"ТОК", 4, 1, true, "Поток зарядов"},    // 2: columns 4–6, sharing the square of Т
      {"ДОМ", 7, 1, true, "Жилище"},           // 3: columns 7–9, right after ТОК
      {"ЛЕС", 3, 2, true, "Много деревьев"},   // 4: right under КОТ and ТОК
      {"КИТ", 2, 1, false, "Морской великан"},  // 5: down from the square of КОТ's К
  });
  state->EnteredLetters[2 * 20 + 1] = "\xCA";  // К
  const auto back = RoundTrip(*state);
  EXPECT_TRUE(SameCrossword(*state, *back));

  const Json file = Json::parse(ComposeIpuz(*state));
  EXPECT_EQ(file["version"], "http://ipuz.org/v2");
  EXPECT_EQ(file["kind"], Json::array({"http://ipuz.org/crossword#1"}));
  EXPECT_EQ(file["origin"], "ЗОРЕСЛОВ");
  EXPECT_EQ(file["dimensions"], (Json{{"width", 8}, {"height", 3}}));
  const Json& puzzle = file["puzzle"];
  // К starts words 1 and 5: 1 in the square, 5 in its top right corner.
  EXPECT_EQ(puzzle[0][0], (Json{{"cell", 1}, {"style", {{"mark", {{"TR", "5"}}}}}}));
  // КОТ and ТОК lie on ЛЕС: bars between them.
  EXPECT_EQ(puzzle[0][1], (Json{{"cell", 0}, {"style", {{"barred", "B"}}}}));
  EXPECT_EQ(puzzle[0][2], (Json{{"cell", 2}, {"style", {{"barred", "B"}}}}));
  // ТОК ends where ДОМ begins.
  EXPECT_EQ(puzzle[0][4], (Json{{"cell", 0}, {"style", {{"barred", "R"}}}}));
  EXPECT_EQ(puzzle[0][5], 3);
  // КИТ's И beside ЛЕС's Л.
  EXPECT_EQ(puzzle[1][0], (Json{{"cell", 0}, {"style", {{"barred", "R"}}}}));
  EXPECT_EQ(puzzle[1][1], 4);
  EXPECT_EQ(puzzle[1][4], "#");
  EXPECT_EQ(file["solution"][0][0], "К");
  EXPECT_EQ(file["saved"][0][0], "К");
  EXPECT_EQ(file["saved"][0][1], "");
  EXPECT_EQ(file["clues"]["Down"][0],
            (Json{{"number", 5}, {"clue", "Морской великан"}, {"enumeration", "3"}, {"cells", {{1, 1}, {1, 2}, {1, 3}}}}));
  EXPECT_EQ(file["clues"]["Across"].size(), 4u);
}

TEST(IpuzRoundTrip, ClueMarkupCharactersComeBack) {
  auto state = MakeCrossword({{"КОТ", 0, 0, true, "Кот & пёс <друзья>"}, {"КИТ", 0, 0, false, "Зверь > рыбы"}});
  EXPECT_TRUE(SameCrossword(*state, *RoundTrip(*state)));
}

// Another program's title becomes the crossword's own, as far as the
// crossword file holds one: markup and letters outside Windows-1251 dropped,
// cut to its length; what keeps nothing, or is not text, leaves no title and
// opens all the same. It survives a save as a crossword file.
struct TitleCase {
  const char* name;
  Json title;
  std::string expectedUtf8;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class IpuzTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(IpuzTitle, IsKeptAsTheCrosswordsOwn) {
  auto source = MakeCrossword({{"КОТ", 0, 0, true, "Зверь"}, {"КИТ", 0, 0, false, "Зверь морской"}});
  Json doc = Json::parse(ComposeIpuz(*source));
  if (GetParam().title.is_null()) {
    doc.erase("title");
  } else {
    doc["title"] = GetParam().title;
  }
  auto state = std::make_unique<CrosswordState>();
  state->Title = Utf8ToCp1251("Заголовок прежнего кроссворда");
  const IpuzProblem problem = ParseIpuz(doc.dump(), *state);
  ASSERT_FALSE(problem.refused) << problem.messageUtf8;
  EXPECT_EQ(Cp1251ToUtf8(state->Title), GetParam().expectedUtf8);

  auto saved = std::make_unique<CrosswordState>();
  PictureSize size;
  ASSERT_FALSE(ParseCrosswordFile(ComposeCrosswordFile(*state, PictureSize{}), *saved, size).refused);
  EXPECT_EQ(saved->Title, state->Title);
}

const std::string kLong(200, 'x');

INSTANTIATE_TEST_SUITE_P(
    Titles, IpuzTitle,
    ::testing::Values(TitleCase{"Plain", "Морские звери", "Морские звери"},
                      TitleCase{"Markup", "<b>Звери</b> &amp; рыбы", "Звери & рыбы"},
                      TitleCase{"LettersOutsideTheCodePage", "Звери 🐋 моря 海", "Звери моря"},
                      TitleCase{"OnLines", "Звери\n\tморя  ", "Звери моря"},
                      TitleCase{"TooLong", kLong, kLong.substr(0, kMaxTitleBytes)},
                      TitleCase{"NothingKept", "🐋🐋", ""},
                      TitleCase{"OurOwnTitleOfAnUntitledCrossword", CrosswordTitle(2), ""},
                      TitleCase{"NotText", 42, ""},
                      TitleCase{"Missing", nullptr, ""}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(IpuzReading, AHandWrittenRussianCrosswordOpens) {
  auto state = std::make_unique<CrosswordState>();
  PictureSize size{1, 1};
  const FileResult read = ReadCrosswordFile(kData / "plain_russian.ipuz", *state, size);
  ASSERT_TRUE(read.done()) << read.message;
  EXPECT_EQ(size, PictureSize{});
  EXPECT_EQ(state->GridSize, kStandardGridSize);
  ASSERT_EQ(state->SlotCount, 5);
  EXPECT_EQ(Cp1251ToUtf8(state->Title), "Маленький кроссворд");
  // The file numbers across and down words alike from 1; the crossword gives
  // each word its own number, in the file's order, across first.
  const char* words[] = {"ДОМ", "ДЫМ", "МОРЕ", "ЕЛКА", "ЕДА"};
  const char* clues[] = {"Жилище, где живёт семья", "Он поднимается над костром", "Большая солёная вода",
                         "Её наряжают к Новому году", "Завтрак, обед & ужин"};
  const bool across[] = {true, false, false, false, true};
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(words[s]);
    EXPECT_EQ(Cp1251ToUtf8(state->Slots[s].Word), words[s]);
    EXPECT_EQ(Cp1251ToUtf8(state->Slots[s].Clue), clues[s]);
    EXPECT_EQ(IsHorizontal(*state, s), across[s]);
    EXPECT_TRUE(state->Slots[s].Filled);
  }
  EXPECT_EQ(testing::GridRows(*state)[0].substr(0, 9), "ДОМ.Е");
  EXPECT_EQ(testing::GridRows(*state)[3].substr(0, 8), "..ЕДА");
  EXPECT_EQ(state->Slots[3].Cells[0], 4 * 20 + 0);
  EXPECT_EQ(state->Slots[2].Cells[3], 2 * 20 + 3);
  // Typed letters: a Russian letter in any case is kept, anything else is not.
  EXPECT_EQ(Cp1251ToUtf8(state->EnteredLetters[0]), "Д");
  EXPECT_EQ(Cp1251ToUtf8(state->EnteredLetters[2 * 20 + 1]), "О");
  EXPECT_EQ(state->EnteredLetters[4 * 20 + 2], "");
}

struct Refusal {
  const char* file;
  const char* found;  // what the message must say was found
};

class IpuzRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(IpuzRefusal, SaysWhatWasFoundAndChangesNothing) {
  auto state = MakeCrossword({{"КОТ", 3, 3, true, "Мурлыка"}});
  const auto before = std::make_unique<CrosswordState>(*state);
  PictureSize size{7, 8};
  const fs::path path = kData / "refused" / GetParam().file;
  const FileResult read = ReadCrosswordFile(path, *state, size);
  EXPECT_EQ(read.status, FileStatus::Refused);
  EXPECT_EQ(read.message.rfind("Кроссворд «" + path.string() + "» не открыт: ", 0), 0u) << read.message;
  EXPECT_NE(read.message.find(GetParam().found), std::string::npos) << read.message;
  EXPECT_TRUE(testing::WholeStatesEqual(*state, *before));
  EXPECT_EQ(size, (PictureSize{7, 8}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, IpuzRefusal,
    ::testing::Values(
        Refusal{"rebus.ipuz", "в клетке (строка 1, столбец 2) ребус «ОМ»"},
        Refusal{"latin_letters.ipuz", "в клетке (строка 1, столбец 1) буква «C» — не русская"},
        Refusal{"grid_over_31.ipuz", "сетка 32 × 1, а кроссворд программы не больше 31 × 31"},
        Refusal{"word_too_long.ipuz", "слово 1 по горизонтали длиннее 30 букв"},
        Refusal{"missing_clue.ipuz", "нет вопроса к слову по вертикали с клетки (строка 1, столбец 3)"},
        Refusal{"barred_isolated_square.ipuz", "клетка (строка 2, столбец 2) не входит ни в одно слово"},
        Refusal{"not_a_crossword.ipuz", "это не кроссворд: вид головоломки «http://ipuz.org/sudoku#1»"},
        Refusal{"no_solution.ipuz", "в файле нет ответов"},
        Refusal{"clue_without_square.ipuz", "к вопросу 7 по вертикали в сетке нет клетки с этим номером"},
        Refusal{"diagonal_clues.ipuz", "вопросы направления «Diagonal»"},
        Refusal{"not_json.ipuz", "файл не читается как JSON"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
      std::string name = fs::path(info.param.file).stem().string();
      for (char& c : name) {
        if (c == '_') c = 'X';
      }
      return name;
    });

// Sizes and coordinates come from the file: none is used before it is checked.
TEST(IpuzReading, SizesAndCoordinatesOutsideTheGridAreRefused) {
  const char* files[] = {
      R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":3,"height":2},"puzzle":[[1,0,0]],"solution":[["Д","О","М"]],"clues":{"Across":[[1,"Жилище"]]}})",
      R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":-3,"height":1},"puzzle":[[1,0,0]],"solution":[["Д","О","М"]],"clues":{"Across":[[1,"Жилище"]]}})",
      R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":3,"height":1},"puzzle":[[1,0,0]],"solution":[["Д","О","М"]],"clues":{"Across":[{"number":1,"clue":"Жилище","cells":[[1,1],[2,1],[4,1]]}]}})",
      R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":3,"height":1},"puzzle":[[1,0,0]],"solution":[["Д","О","М"]],"clues":{"Across":[{"number":1,"clue":"Жилище","cells":[[0,1],[1,1],[2,1]]}]}})",
      R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":3,"height":1},"puzzle":[[1,0]],"solution":[["Д","О","М"]],"clues":{"Across":[[1,"Жилище"]]}})",
      R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":1e999,"height":1}})",
      R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
  };
  for (const char* file : files) {
    auto state = MakeCrossword({{"КОТ", 3, 3, true, "Мурлыка"}});
    const auto before = std::make_unique<CrosswordState>(*state);
    EXPECT_TRUE(ParseIpuz(file, *state).refused) << file;
    EXPECT_TRUE(testing::WholeStatesEqual(*state, *before)) << file;
  }
}

TEST(IpuzReading, OnlyJsonIsTakenForIpuz) {
  EXPECT_TRUE(LooksLikeIpuz("\xEF\xBB\xBF \r\n{\"version\": 2}"));
  EXPECT_FALSE(LooksLikeIpuz("601\r\n480\r\n20\r\n"));
  EXPECT_FALSE(LooksLikeIpuz(""));
}

}  // namespace
}  // namespace zoreslov
