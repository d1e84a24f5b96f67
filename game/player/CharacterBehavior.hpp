#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

/// The player character. This holds the operations the level's death routine calls; movement,
/// power-ups and damage come with the player character's own work.
class CharacterBehavior final : public engine::Component {
 public:
  /// The death: the player stops being alive until RespawnAt.
  void Kill();
  /// Alive again at `spawnPoint`.
  void RespawnAt(engine::Vec3 spawnPoint);
  /// Back to the small form without power-ups.
  void RevertToNormal();

  bool IsDead() const { return _isDead; }

 private:
  bool _isDead = false;
};
