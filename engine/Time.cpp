#include "engine/Time.hpp"

#include <algorithm>

#include "engine/Config.hpp"

namespace engine {

float Time::FixedDeltaTime() const { return kFixedStep; }

float Time::StepBlend() const { return static_cast<float>(std::clamp(_stepDebt / kFixedStep, 0.0, 1.0)); }

int Time::BeginFrame(float realSeconds) {
  const float real = realSeconds > 0.0f ? std::min(realSeconds, kMaxFrameDelta) : 0.0f;
  ++_frameCount;
  _unscaledDeltaTime = real;
  _deltaTime = real * _timeScale;
  _unscaledNow += real;
  _now += _deltaTime;
  _stepDebt += _deltaTime;
  int steps = 0;
  // The tolerance keeps a frame of exactly n steps from owing n - 1 because of rounding.
  while (_stepDebt + kWaitTolerance >= kFixedStep) {
    _stepDebt -= kFixedStep;
    ++steps;
  }
  return steps;
}

}  // namespace engine
