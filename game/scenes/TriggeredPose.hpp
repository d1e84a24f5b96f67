#pragma once

#include <string>
#include <utility>

#include "engine/Component.hpp"

namespace engine {
class Animator;
}

namespace scenes {

/// Turns an animator trigger into a pose held for a while: when the trigger fires, the bool
/// turns on for `seconds` of game time (the length of the pose's clip), so that the look's
/// states, which test bools, show the pose to its end and then go back. A thrower's "Attack"
/// shows its throw this way. Sits after whatever fires the trigger on the object.
class TriggeredPose final : public engine::Component {
 public:
  TriggeredPose(std::string trigger, std::string pose, float seconds)
      : _trigger(std::move(trigger)), _pose(std::move(pose)), _seconds(seconds) {}

  void OnStart() override;
  void OnFrame() override;

 private:
  std::string _trigger;
  std::string _pose;
  float _seconds;
  float _left = 0.0f;
  engine::Animator* _animator = nullptr;
};

}  // namespace scenes
