#pragma once

// A seeded random source whose output is the same on every compiler, standard library and
// platform, so that a seed replays a run bit for bit. The standard distributions are not used
// because their output differs between standard libraries.
//
// Algorithm: xoshiro128** (Blackman and Vigna), its 128-bit state filled from a 64-bit seed by
// SplitMix64. Changing either changes every seeded run; the tests pin the first outputs.

#include <cstdint>

namespace engine {

class Random final {
 public:
  /// Any seed is fine, 0 included. Copies continue the same sequence independently.
  explicit Random(std::uint64_t seed);

  /// Next 32 uniformly distributed bits.
  std::uint32_t NextUInt();

  /// Uniform in [0, 1): a multiple of 2^-24, never 1. Draws once.
  float Value();

  /// Uniform between min and max, both included (either bound may be the larger one).
  /// Draws once, even when min == max.
  float Range(float min, float max);

  /// Uniform integer in [min, maxExclusive), without modulo bias. An empty range
  /// (maxExclusive <= min) returns min and draws nothing.
  int Range(int min, int maxExclusive);

  /// True with probability p: never for p <= 0, always for p >= 1. Draws once.
  bool Chance(float p);

 private:
  std::uint32_t _state[4];
};

}  // namespace engine
