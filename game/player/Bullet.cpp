/*
 * Aims a projectile when it is thrown and sends each trigger contact to one of four handlers that
 * a derived kind can override. Initialize has to come before the first contact, because the
 * sorting compares against the stored Owner.
 */
#include "game/player/Bullet.hpp"

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/core/CanTakeDamage.hpp"

void Bullet::Initialize(engine::GameObject& owner, engine::Vec2 direction, engine::Vec2 initialVelocity) {
  const float angle = std::atan2(direction.y, direction.x);
  GetTransform().SetRotation(glm::angleAxis(angle, engine::Vec3(0.0f, 0.0f, 1.0f)));
  Owner = owner.Id();
  Direction = direction;
  InitialVelocity = initialVelocity;
  OnInitialized();
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  // The layer test comes first, so a thrower outside the mask ends in OnNotCollideWith, not in
  // OnCollideOwner.
  if (!CollisionMask.Contains(other.Layer())) {
    OnNotCollideWith(other);
    return;
  }
  engine::GameObject& struck = other.Owner();
  if (struck.Id() == Owner) {
    OnCollideOwner();
  } else if (auto* takeDamage = struck.GetComponent<CanTakeDamage>()) {
    OnCollideTakeDamage(other, *takeDamage);
  } else {
    OnCollideOther(other);
  }
}
