#pragma once

// A zone whose controller tunables replace those of every walking body inside it.

#include "engine/Component.hpp"
#include "game/physics/WicketControllerParameters.hpp"
#include "game/player/CharacterBehaviorParameters.hpp"

/// Sits on a trigger's object (on a layer no platform mask holds). A controller entering the
/// trigger takes ControllerParameters as its parameters, the record itself, shared by every body
/// inside; leaving puts back what was in force before (the volume around this one, if any).
/// BehaviorParameters is carried but not read.
class WicketControllerPhysicsVolume2D final : public engine::Component {
 public:
  WicketControllerParameters ControllerParameters;
  CharacterBehaviorParameters BehaviorParameters;
};
