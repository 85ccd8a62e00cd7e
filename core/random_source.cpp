/*
 * Gives 31-bit draws reduced modulo n; ClockSeed folds the clock's 64-bit tick count into 32 bits
 * by XOR of its halves.
 */
#include "core/random_source.h"

#include <chrono>

namespace zoreslov {


int32_t RandomSource::RandomBelow(int32_t n) {
  // The engine advances before the n ≤ 0 check, so every call uses one draw and the stream stays
  // aligned whatever n is.
  const uint32_t value = m_engine() >> 1;  // 0 … 2³¹ − 1
  if (n <= 0) return 0;
  return static_cast<int32_t>(value % static_cast<uint32_t>(n));
}

uint32_t RandomSource::ClockSeed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const auto wide = static_cast<uint64_t>(ticks);
  return static_cast<uint32_t>(wide ^ (wide >> 32));
}

}  // namespace zoreslov
