#pragma once

// The fireball: flies straight, hurts the first thing that can take damage it strikes and
// vanishes, vanishes on anything else it reacts to, and vanishes when its time is up.

#include <cstdint>
#include <string>

#include "game/player/Bullet.hpp"

class SimpleBullet : public Bullet {
 public:
  /// Dealt to what it strikes.
  std::int32_t Damage = 0;
  /// Template spawned where the projectile ends; empty for none.
  std::string DestroyedEffect;
  /// Carried for the template's sake; awards nothing.
  std::int32_t PointsToGiveToPlayer = 0;
  /// Seconds left to fly; counts down every frame. A fresh one (0) ends in its first frame.
  float TimeToLive = 0.0f;

  /// Counts the time down, then flies Direction × (|InitialVelocity.x| + Speed) × the frame's
  /// time: faster by the thrower's horizontal speed, whichever way the thrower went.
  void OnFrame() override;
  void OnCollideTakeDamage(engine::Collider& collider, CanTakeDamage& takeDamage) override;
  void OnCollideOther(engine::Collider& collider) override;
  /// Something hurt the projectile: it vanishes.
  virtual void TakeDamage(std::int32_t damage, engine::GameObject* instigator);
  /// Spawns DestroyedEffect (if any) where the projectile is and destroys it; once.
  virtual void DestroyProjectile();
};
