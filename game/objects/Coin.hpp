#pragma once

#include "game/objects/Pickup.hpp"

/// A coin lying in the level, or popped out of a block (that one keeps its collider off: the
/// block has counted it already).
class Coin final : public Pickup {
 public:
  /// One coin more on the level's counter, and the coin sound.
  void OnTriggerEnter(engine::Collider& other) override;
};
