#pragma once

#include <cstdint>

namespace engine {

/// The world's clock. Frame time is capped (kMaxFrameDelta) and scaled by the time scale;
/// physics runs in fixed steps of kFixedStep seconds of game time, as many as the scaled frame
/// times add up to, so at time scale 0 no step runs and game time stands still.
class Time final {
 public:
  /// Seconds of game time of the current frame; the fixed step while a physics step runs.
  float DeltaTime() const { return _inFixedStep ? FixedDeltaTime() : _deltaTime; }
  /// The capped frame time before scaling.
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float FixedDeltaTime() const;
  /// Game time since the world began, seconds.
  double Now() const { return _now; }
  double UnscaledNow() const { return _unscaledNow; }
  /// Frames begun so far; the first frame is frame 1.
  std::uint64_t FrameCount() const { return _frameCount; }

  float TimeScale() const { return _timeScale; }
  /// Negative values are taken as 0.
  void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }

  /// The frame rate the game asks for; the front end paces to it where it can.
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  bool InFixedStep() const { return _inFixedStep; }
  /// How far game time has run past the last fixed step, as a fraction of a step (0 to 1):
  /// drawing places what the steps move this far between their last two positions.
  float StepBlend() const;

  /// Starts a frame of `realSeconds` (negative and NaN count as 0) and returns how many fixed
  /// steps it owes.
  int BeginFrame(float realSeconds);
  void SetInFixedStep(bool inStep) { _inFixedStep = inStep; }

 private:
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _timeScale = 1.0f;
  double _now = 0.0;
  double _unscaledNow = 0.0;
  double _stepDebt = 0.0;
  std::uint64_t _frameCount = 0;
  int _targetFrameRate = 60;
  bool _inFixedStep = false;
};

}  // namespace engine
