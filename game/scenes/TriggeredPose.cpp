/*
 * Consumes the trigger as it reads it, so each firing restarts the countdown once.
 */
#include "game/scenes/TriggeredPose.hpp"

#include "engine/Animator.hpp"
#include "engine/World.hpp"

namespace scenes {

void TriggeredPose::OnStart() { _animator = Owner().GetComponent<engine::Animator>(); }

void TriggeredPose::OnFrame() {
  if (!_animator) return;
  if (_animator->IsTriggerSet(_trigger)) {
    _animator->ResetTrigger(_trigger);
    _left = _seconds;
  }
  // Written before the countdown, so zero left ends the pose.
  _animator->SetBool(_pose, _left > 0.0f);
  _left -= GetWorld().GetTime().DeltaTime();
}

}  // namespace scenes
