#pragma once

// The player's damage, death and respawn: a hit costs health and keeps the enemies off for a
// moment; health used up, a trap, a crush or a deadly edge ask the level for the death
// (playerDied), which the level manager runs: it kills the player (a pop, then a fall through the
// level) and, later, brings it back at a checkpoint.
//
// One of CharacterBehavior's jobs, working on its PlayerBody and its motion (the facing, the
// tunables in force).

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "game/player/PlayerBody.hpp"

class PlayerMotion;

class PlayerLife {
 public:
  PlayerLife(engine::Component& self, PlayerBody& body, PlayerMotion& motion)
      : _self(self), _body(body), _motion(motion) {}

  /// A hit: hurt effect, 0.5 s without contacts between the player's and enemy layers, red
  /// flicker, `damage` off Health; at 0 the player's death.
  void TakeDamage(std::int32_t damage);
  /// Health up by `health`, at most MaxHealth.
  void GiveHealth(std::int32_t health);
  /// Asks the level for the player's death (its event playerDied): the level manager runs it.
  void Die();
  /// Dead: death jingle, no collisions, no wall cling, pops up and falls through the level;
  /// barriers go to "Default".
  void Kill();
  /// Alive again at `spawnPoint`, facing right, full health, collisions on.
  void RespawnAt(engine::Vec3 spawnPoint);
  /// After `delay` seconds the player meets enemies and their hazards again.
  engine::Routine ResetLayerCollision(float delay);

 private:
  void SetEnemyContacts(bool on);

  engine::Component& _self;
  PlayerBody& _body;
  PlayerMotion& _motion;
};
