// Times DrawCrossword on a generated 20-word crossword with half its cells
// filled in: it runs after every key typed into the answer grid, so its
// median should stay within a few milliseconds. Also times the printed
// pages: as on screen, and the answer key laid out as a newspaper prints it
// (the layout alone, and the layout with its painting).
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/clue_text.h"
#include "core/dictionary.h"
#include "core/run_control.h"
#include "render/crossword_picture.h"
#include "render/page_painter.h"
#include "resources/builtin_resources.h"

namespace {

// Milliseconds over a set of runs of one task: the middle, fastest and slowest.
struct Timing {
  double median, min, max;
};

// Times each call of work on the steady clock and reads the sorted list: with 201 runs the median
// is element 100, with 21 it is element 10.
Timing Measure(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zoreslov;
  // Paints without a display unless a platform is already set in the environment; the application
  // object must exist before any drawing.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const auto text = FindBuiltInResource(kDictionaryResourceName);
  if (!text) return 1;
  auto dictionary = std::make_unique<Dictionary>();
  LoadDictionary(*dictionary, *text);
  auto state = std::make_unique<CrosswordState>();
  ClearCrosswordState(*state);
  state->GridSize = kStandardGridSize;
  RandomSource random;
  // Fixed seed 20261216 and a word count of 20 give the same crossword each time, so timings are
  // comparable between runs of the benchmark.
  const GenerationResult result = RunGeneration(*state, *dictionary, random, 20261216, [] { return 20; }, {});
  if (result.status != GenerationStatus::Finished) {
    std::fprintf(stderr, "no crossword: %s\n", result.message.c_str());
    return 1;
  }
  int entered = 0;
  // Copies the answer letter into every second square that has one, so roughly half the letters
  // count as typed.
  for (int c = 0; c < state->GridSize * state->GridSize; c += 2) {
    if (state->CellLetters[c].empty()) continue;
    state->EnteredLetters[c] = state->CellLetters[c];
    ++entered;
  }
  ComposeClueLines(*state);
  const QSize size = CrosswordPictureSize(*state);

  const int runs = 201;
  int selected = 0;
  // selected rises with each call, so the highlighted word cycles through all SlotCount words
  // rather than one word being drawn 201 times.
  const Timing draw = Measure(runs, [&] { DrawCrossword(*state, selected++ % state->SlotCount); });
  const Timing sharp = Measure(runs, [&] { DrawCrossword(*state, selected++ % state->SlotCount, 2.0); });
  const PageContent content{state.get(), 0, true};
  // Whole pages are much slower than one draw, so they are timed 21 times; 150 is the resolution,
  // as in the printout.
  const Timing page = Measure(21, [&] { RenderPageImages(content, StandardPageLayout(), 150); });
  // Only state and kind are given; the other PageContent fields keep their defaults.
  const PageContent answers{.state = state.get(), .kind = PrintContent::Answers};
  // The printable area of the standard page in points, scaled by kPageUnitsPerPoint into the units
  // LayOutPageModel is given.
  const QSizeF area = StandardPageLayout().paintRect(QPageLayout::Point).size() * kPageUnitsPerPoint;
  const Timing layout = Measure(runs, [&] { LayOutPageModel(answers, area); });
  const Timing key = Measure(21, [&] { RenderPageImages(answers, StandardPageLayout(), 150); });

  std::printf("crossword: %d words, picture %d x %d, %d letters entered\n", state->SlotCount, size.width(),
              size.height(), entered);
  std::printf("DrawCrossword:            median %.2f ms, min %.2f ms, max %.2f ms (%d draws)\n", draw.median, draw.min,
              draw.max, runs);
  std::printf("DrawCrossword at 2x:      median %.2f ms, min %.2f ms, max %.2f ms (%d draws)\n", sharp.median,
              sharp.min, sharp.max, runs);
  std::printf("printed page at 150 dpi:  median %.2f ms, min %.2f ms, max %.2f ms (21 pages)\n", page.median,
              page.min, page.max);
  std::printf("answer key, layout:       median %.2f ms, min %.2f ms, max %.2f ms (%d layouts)\n", layout.median,
              layout.min, layout.max, runs);
  std::printf("answer key at 150 dpi:    median %.2f ms, min %.2f ms, max %.2f ms (21 pages)\n", key.median, key.min,
              key.max);
  return 0;
}
