// The rule that makes a grid read like a newspaper's: every run of squares is
// one word, and words meet only where they cross. A word joining a grid may
// share a square only with a word of the other direction, the squares just
// before its first and just after its last letter stay empty, and a square of
// it that no other word holds has no taken square beside it. Layouts that keep
// it for every word they add never show two words touching or two words of
// one line sharing a square. The themed placement and the layout generation
// both lay words by this one rule, each on its own board.
#pragma once

#include <cstdint>

namespace zoreslov {

// Bits of the words lying on a square.
inline constexpr uint8_t kRunsAcross = 1;
inline constexpr uint8_t kRunsDown = 2;

// The squares a word of `length` squares would share with the words laid, or
// −1 when the rule refuses it. Its squares are start, start + step, … on a
// board where `side` steps across the word; runs(at) gives the kRunsAcross |
// kRunsDown bits of square `at`, 0 for an empty one. The board must reach one
// square beyond the word on every side (a margin that reads as empty where the
// grid ends). shared(i, at) hears each square the word would share, i being
// its letter's position, and may refuse it by returning false (a letter that
// disagrees, a crossing too many). Always inlined: the themed search asks it
// millions of times a second, and a call apiece cost it a tenth of its speed.
template <typename Runs, typename Shared>
[[gnu::always_inline]] inline int NewspaperFit(const Runs& runs, int start, int step, int side, int length, bool across, Shared&& shared) {
  if (runs(start - step) != 0 || runs(start + length * step) != 0) return -1;
  const uint8_t own = across ? kRunsAcross : kRunsDown;
  int crossings = 0;
  for (int i = 0, at = start; i < length; ++i, at += step) {
    const uint8_t here = runs(at);
    if (here != 0) {
      if ((here & own) != 0 || !shared(i, at)) return -1;
      ++crossings;
    } else if ((runs(at - side) | runs(at + side)) != 0) {
      return -1;
    }
  }
  return crossings;
}

}  // namespace zoreslov
