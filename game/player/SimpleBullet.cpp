/*
 * Moves a projectile in a straight line until its time runs out or it strikes something. Expiry,
 * both collision callbacks and TakeDamage end in DestroyProjectile.
 */
#include "game/player/SimpleBullet.hpp"

#include <cmath>

#include "engine/World.hpp"
#include "game/core/CanTakeDamage.hpp"

void SimpleBullet::OnFrame() {
  const float dt = GetWorld().GetTime().DeltaTime();
  TimeToLive -= dt;
  if (TimeToLive <= 0.0f) {
    DestroyProjectile();
    return;
  }
  // Thrown left (-1) at Speed 10 by a player moving at -8, it covers -1 × 18 × 0.02 = -0.36 in a
  // 0.02 s frame.
  const engine::Vec2 step = Direction * (std::abs(InitialVelocity.x) + Speed) * dt;
  GetTransform().Translate(engine::Vec3(step, 0.0f));
}

void SimpleBullet::OnCollideTakeDamage(engine::Collider& /*collider*/, CanTakeDamage& takeDamage) {
  takeDamage.TakeDamage(Damage, &Component::Owner());
  DestroyProjectile();
}

void SimpleBullet::OnCollideOther(engine::Collider& /*collider*/) { DestroyProjectile(); }

void SimpleBullet::TakeDamage(std::int32_t /*damage*/, engine::GameObject* /*instigator*/) { DestroyProjectile(); }

void SimpleBullet::DestroyProjectile() {
  engine::GameObject& self = Component::Owner();
  // A repeated call while the object is being destroyed would otherwise spawn the effect again.
  if (self.IsDestroying()) return;
  if (!DestroyedEffect.empty()) {
    GetWorld().Spawn(DestroyedEffect, GetTransform().Position(), GetTransform().Rotation());
  }
  GetWorld().Destroy(self);
}
