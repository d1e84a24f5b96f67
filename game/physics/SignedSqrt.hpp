#pragma once

// Square roots of speeds that come from a signed product (a height times gravity).

#include <cmath>

namespace physics {

/// The root of |value|, with the sign of `value`: the speed that reaches a height against a
/// gravity of either sign, up or down. Never NaN for a number (0 for 0).
inline float SignedSqrt(float value) {
  const float root = std::sqrt(std::abs(value));
  return value < 0.0f ? -root : root;
}

}  // namespace physics
