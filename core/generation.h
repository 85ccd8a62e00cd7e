// What a generation run reports to its caller and how it ends. The core runs
// on the caller's thread and never touches a window: where a window would
// handle pending messages or show progress, it calls one of these hooks. A
// hook may set CrosswordState::InterruptRequested (the interrupt button) or
// bump VariantCounter (the once-a-second tick); the core re-reads both after
// every hook call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zoreslov {

inline constexpr int kMinWordCount = 5;
inline constexpr int kMaxWordCount = 20;

// How the layout lays its slots. Newspaper: words meet only where they cross
// (core/newspaper_rule.h) and most words cross at least twice. LooseNewspaper:
// words meet only where they cross, but may cross once as often as it falls
// out; what a newspaper layout becomes for a dictionary too small to fill
// densely crossed layouts in good time (EffectiveLayoutRule). Original: the
// original rules alone, under which words may run into each other; kept so
// that its crosswords can still be made and compared.
enum class LayoutRule { Newspaper, LooseNewspaper, Original };

struct GenerationHooks {  // every member is optional
  // Let the window system handle pending messages. Called very often (once
  // per layout cycle and once per search step, microseconds apart): the
  // caller throttles it, for example with ThrottledEvents (core/run_control.h).
  std::function<void()> processEvents;
  // The depth written into the depth gauge during a jump back: the slot the
  // jump has reached, −1 when slot 0 itself ran out. A themed run writes how
  // far its search has got instead: two for each tenth of its budget spent.
  std::function<void(int32_t)> backtrackDepth;
  // VariantCounter has a new value (the counter field).
  std::function<void(int32_t)> counterChanged;
  // A layout has been made (every new layout of a call, not only the first).
  std::function<void()> layoutFinished;
  // The word search of a GenerateCrossword call begins and ends: the run
  // timer's start and stop.
  std::function<void()> searchStarted;
  std::function<void()> searchEnded;
};

enum class GenerationStatus {
  Finished,     // every slot holds a word and has its clue
  Interrupted,  // InterruptRequested was set; the state is as far as the search got
  Failed,       // nothing can be generated (see message); the state may be partly reset
};

struct GenerationResult {
  GenerationStatus status = GenerationStatus::Finished;
  std::string message;  // Russian, UTF-8; set for Failed, empty otherwise
};

}  // namespace zoreslov
