#include "engine/Random.hpp"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) {
  // Two successive SplitMix64 outputs come from distinct inputs of a bijection, so they are
  // never both zero: the all-zero state, from which xoshiro never leaves, cannot occur.
  for (int i = 0; i < 4; i += 2) {
    const std::uint64_t word = SplitMix64(seed);
    _state[i] = static_cast<std::uint32_t>(word);
    _state[i + 1] = static_cast<std::uint32_t>(word >> 32);
  }
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
  const std::uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = RotateLeft(_state[3], 11);
  return result;
}

float Random::Value() {
  // The top 24 bits fit a float's mantissa exactly, so the result is never rounded up to 1.
  return static_cast<float>(NextUInt() >> 8) * 0x1.0p-24f;
}

float Random::Range(float min, float max) {
  // Weighting the bounds instead of scaling max - min cannot overflow for finite bounds. The
  // products get statements of their own so no compiler fuses them into a multiply-add, whose
  // different rounding would make the result depend on the target.
  const float t = Value();
  const float fromMin = min * (1.0f - t);
  const float fromMax = max * t;
  const float value = fromMin + fromMax;
  // Rounding in the sum may step just past a bound; keep the promise of [min, max].
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: the high word of draw * span is uniform in [0, span) once the
  // few low words that would over-represent some results are rejected.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * span;
    }
  }
  return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

bool Random::Chance(float p) { return Value() < p; }

}  // namespace engine
