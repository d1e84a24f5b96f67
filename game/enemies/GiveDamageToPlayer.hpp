#pragma once

// The touch of an enemy: a player who walks into it is powered down or pushed back and hurt, a
// player falling onto a stompable enemy hurts it, and a shielded player knocks it out. Blocks
// breaking under an enemy and dashing shells knock it out through Die().
//
// Set up beside the enemy's trigger collider (on physics::kEnemies); it hears the player's body
// entering it.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "game/physics/Crushable.hpp"

namespace engine {
class Animator;
}
class SimpleWalk;

class GiveDamageToPlayer : public engine::Component, public Crushable {
 public:
  /// Damage dealt to a small, grounded player on touch.
  std::int32_t DamageToGive = 10;
  /// Set on what cannot be stomped (saws, flames, shots): a player who jumps or falls into it
  /// is pushed back and hurt as on the ground, instead of passing through unharmed.
  bool HurtsInTheAir = false;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Knocks the enemy out: a body with a controller turns over, lands on nothing, loses its
  /// collider and hops before it falls; the walker stops; the "Die" look shows (an enemy whose
  /// animator has no "Die" vanishes at once); a FallDown drops it; the kill sound plays. Its
  /// other scripts stay on. Once only: an enemy knocked out twice in one step hops once.
  void Die();
  /// True once Die() has run.
  bool IsKnockedOut() const { return _knockedOut; }
  /// Crushed by moving ground: knocked out.
  void Crushed() override { Die(); }

 private:
  engine::Vec2 _lastPosition{0.0f};
  engine::Vec2 _velocity{0.0f};
  SimpleWalk* _simpleWalk = nullptr;
  engine::Animator* _animator = nullptr;
  bool _knockedOut = false;
};
