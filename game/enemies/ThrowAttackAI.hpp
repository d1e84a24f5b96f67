#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/ObjectId.hpp"

namespace engine {
class Animator;
}

/// Throws a projectile at a fixed rate, whether or not the player is near: it does not aim.
/// The projectile flies the way its template says, turned as the thrower is turned, and
/// mirrored when the thrower has turned round since it started (a walker mirrors itself when it
/// turns), so that it always throws the way it faces.
class ThrowAttackAI final : public engine::Component {
 public:
  /// Seconds between throws; the first comes this long after the thrower starts.
  float FireRate = 0.0f;
  /// The projectile's template, by name; empty for none.
  std::string Projectile;
  /// The object where projectiles appear (a child of the thrower, so it moves with it); the
  /// thrower's own position when there is none.
  engine::ObjectId spawnPoint;

  /// The countdown starts at FireRate; finds the animator; notes which way the thrower faces.
  void OnStart() override;
  /// Counts the frame's time down; at 0 or below the countdown starts over, the animator's
  /// "Attack" trigger fires, a projectile appears at the spawn point with the thrower's rotation
  /// and the throw sound plays.
  void OnFrame() override;

 private:
  /// -1 while mirrored, +1 otherwise.
  float Facing() const;

  float _nextShotInSeconds = 0.0f;
  float _startFacing = 1.0f;
  engine::Animator* _animator = nullptr;
};
