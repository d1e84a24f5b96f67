#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.hpp"

/// A coin lying in the level or popped out of a block. Only the player collects it (a body with a CharacterBehavior); the object is then
/// deactivated for the rest of the level.
class Coin : public engine::Component {
 public:
  /// Template settings that no behaviour reads.
  std::string Effect;
  std::int32_t PointsToAdd = 10;

  /// One coin more on the level's counter, and the coin sound.
  void OnTriggerEnter(engine::Collider& other) override;
};
