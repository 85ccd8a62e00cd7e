// The system's random source: 31-bit draws from a Mersenne Twister, so that
// every index of a 160000-entry dictionary can be reached.
#pragma once

#include <cstdint>
#include <random>

namespace zoreslov {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 1) : m_engine(seed) {}

  void Seed(uint32_t seed) { m_engine.seed(seed); }

  // 0 … n − 1; 0 when n ≤ 0.
  int32_t RandomBelow(int32_t n);

  // A seed from a high-resolution clock, for runs that need no reproducibility.
  static uint32_t ClockSeed();

 private:
  std::mt19937 m_engine;
};

}  // namespace zoreslov
