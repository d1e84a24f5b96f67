#pragma once

#include "engine/Component.hpp"

/// A platform that falls away for good once the player touches it: it asks the FallDown on its
/// object to drop it out of the level.
class PlatformGravity final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
