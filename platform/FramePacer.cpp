#include "platform/FramePacer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Config.hpp"

namespace platform {
namespace {
// A display's frame may come this much early or late (as a fraction of a frame) and still
// count as exactly one frame.
constexpr double kSnap = 0.05;
}  // namespace

int FramePacer::Advance(double realSeconds, double frameSeconds) {
  if (!(frameSeconds > 0.0)) return 0;
  double elapsed =
      std::clamp(std::isfinite(realSeconds) ? realSeconds : 0.0, 0.0, static_cast<double>(engine::kMaxFrameDelta));
  const double frames = elapsed / frameSeconds;
  const double whole = std::round(frames);
  if (whole >= 1.0 && std::abs(frames - whole) < kSnap) elapsed = whole * frameSeconds;
  _owed += elapsed;
  const int due = static_cast<int>(std::floor(_owed / frameSeconds + 1e-9));
  _owed = std::max(0.0, _owed - due * frameSeconds);
  return due;
}

}  // namespace platform
