#pragma once

// A zone whose behaviour tunables the player takes while inside (and shows the diving look).

#include "engine/Component.hpp"
#include "game/physics/WicketControllerParameters.hpp"
#include "game/player/CharacterBehaviorParameters.hpp"

/// Sits on a trigger's object (on a layer no platform mask holds). The player reads
/// BehaviorParameters on entering; ControllerParameters is carried but not read.
class ControllerPhysicsVolume2D final : public engine::Component {
 public:
  WicketControllerParameters ControllerParameters;
  CharacterBehaviorParameters BehaviorParameters;
};
