#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.hpp"

/// The star that a block releases. Only the player collects it (a body with a CharacterBehavior); the object is then
/// deactivated for the rest of the level.
class Star : public engine::Component {
 public:
  /// Template settings that no behaviour reads.
  std::string Effect;
  std::int32_t PointsToAdd = 10;

  /// The player's 20-second shield, and the power-up sound.
  void OnTriggerEnter(engine::Collider& other) override;
};
