#pragma once

// A shell enemy with hit points of its own, driving a SimpleWalk: a stomp puts a walking snail
// to sleep in its shell; a stomp or a touch kicks a sleeping one into a dash away from the
// player that never stops, knocking out the enemies it meets; left alone, a sleeping snail
// walks again after sleepTimeHanle seconds. Touching a walking or dashing snail powers the
// player down or hurts it; a shielded player, fireballs and other shells knock it out.
//
// Set up beside the enemy's trigger collider (on physics::kEnemies), its WicketController and its
// SimpleWalk. Its look reads the animator's bool "Idle" (in the shell) and the walker's float
// "Speed".

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Physics.hpp"
#include "engine/Routine.hpp"
#include "game/core/CanTakeDamage.hpp"
#include "game/enemies/Stompable.hpp"
#include "game/physics/Crushable.hpp"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine
class SimpleWalk;

class Snail : public engine::Component, public CanTakeDamage, public Crushable, public Stompable {
 public:
  enum class STATE : std::int32_t { WALKING = 0, SLEEPING = 1, DASHING = 2 };

  /// Stomp rays, as for Beetle.
  std::int32_t NumberOfRays = 5;
  /// Upward speed added to a stomper.
  float KnockbackForce = 15.0f;
  /// Layers the stomp rays test.
  engine::LayerMask PlayerMask;
  /// Damage dealt to a small player on touch.
  std::int32_t DamageToGive = 10;
  STATE currentState = STATE::WALKING;
  /// Seconds a sleeping snail waits before it walks again, and the seconds slept so far.
  float sleepTimeHanle = 5.0f;
  float sleepTimer = 0.0f;
  /// Walking speed, and the speed of a kicked shell.
  float normalSpeed = 0.0f;
  float dashSpeed = 0.0f;
  /// Hit points at the start, and left.
  std::int32_t InitialHealth = 0;
  std::int32_t CurrentHealth = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// A valid stomp (see Beetle) bounces the stomper and plays the stomp sound; a walking snail
  /// then sleeps, a sleeping one dashes.
  virtual void CastRaysAbove();
  virtual void Sleep();
  virtual void WakeUp();
  /// Takes `damage` off the hit points; at 0 or below the snail dies, otherwise it flickers red.
  void TakeDamage(std::int32_t damage, engine::GameObject* instigator) override;
  /// The hurt flicker of Health, without touching the player's contacts with enemies.
  virtual engine::Routine Flicker(engine::Color initialColor, engine::Color flickerColor, float flickerSpeed);
  /// Knocked out: turned over, landing on nothing, its collider off, a hop, the walker stopped,
  /// "Idle" on, the kill sound. The object stays active and falls. Once only: a snail knocked
  /// out twice in one step hops once.
  void Die();
  /// True once Die() has run.
  bool IsDead() const { return _dead; }
  /// Crushed by moving ground: knocked out.
  void Crushed() override { Die(); }

 private:
  void Dash();

  engine::Ref<engine::BoxCollider> _boxCollider;
  engine::Animator* _animator = nullptr;
  engine::Vec2 _lastPosition{0.0f};
  engine::Vec2 _velocity{0.0f};
  SimpleWalk* _simpleWalk = nullptr;
  engine::ObjectId _player;
  engine::Color _initialColor{0.0f, 0.0f, 0.0f, 0.0f};
  bool _dead = false;
};
