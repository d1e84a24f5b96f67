#pragma once

// A water zone's data. Nothing reads it; it marks the zone and carries tunables for it.

#include "engine/Component.hpp"
#include "game/physics/WicketControllerParameters.hpp"
#include "game/player/CharacterBehaviorParameters.hpp"

class WaterPhysicsVolume2D final : public engine::Component {
 public:
  WicketControllerParameters ControllerParameters;
  CharacterBehaviorParameters BehaviorParameters;
};
