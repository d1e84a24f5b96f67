#pragma once

// The stomp detector of an enemy with Health: every frame, rays cast up from the top of its box
// find a player falling onto it, who bounces off while the enemy takes DamagePerStomp.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Physics.hpp"
#include "game/enemies/Stompable.hpp"

namespace engine {
class BoxCollider;
}
class Health;

class Beetle : public engine::Component, public Stompable {
 public:
  /// Stomp rays along the top edge; at least 2 are cast.
  std::int32_t NumberOfRays = 5;
  /// Upward speed added to a stomper.
  float KnockbackForce = 15.0f;
  /// Layers the stomp rays test.
  engine::LayerMask PlayerMask;
  /// Damage a stomp deals to the enemy's Health.
  std::int32_t DamagePerStomp = 0;

  void OnStart() override;
  void OnFrame() override;

  /// A valid stomp bounces the stomper (a boss also pushes it away sideways, against the
  /// direction the enemy faces), hurts the enemy, if it has Health, and plays the stomp sound.
  virtual void CastRaysAbove();

 private:
  engine::Ref<engine::BoxCollider> _boxCollider;
  Health* _health = nullptr;
};
