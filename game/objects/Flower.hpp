#pragma once

#include "game/objects/Pickup.hpp"

/// The flower that a block releases.
class Flower final : public Pickup {
 public:
  /// The player's fire form, and the power-up sound.
  void OnTriggerEnter(engine::Collider& other) override;
};
