#pragma once

#include "game/objects/Pickup.hpp"

/// The star that a block releases.
class Star final : public Pickup {
 public:
  /// The player's 20-second shield, and the power-up sound.
  void OnTriggerEnter(engine::Collider& other) override;
};
