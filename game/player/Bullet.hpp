#pragma once

// A projectile: told who threw it, which way and how fast the thrower went, and sorting what
// its trigger collider touches into its thrower, something that can take damage, and anything
// else on a layer it reacts to. What it does with each is up to the kind of projectile.

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Physics.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class CanTakeDamage;

/// Its object carries a trigger collider. Note that the field Owner (the thrower) hides the
/// component's own Owner(): the projectile's own object is Component::Owner().
class Bullet : public engine::Component {
 public:
  /// Units per second.
  float Speed = 0.0f;
  /// The layers the projectile reacts to; it passes through everything else.
  engine::LayerMask CollisionMask;
  /// The scene object that threw it.
  engine::ObjectId Owner;
  /// Unit vector of the flight.
  engine::Vec2 Direction{0.0f};
  /// The thrower's speed at the moment of the throw, units per second.
  engine::Vec2 InitialVelocity{0.0f};

  /// Turns the projectile so that its x axis points along `direction`, stores the three and
  /// calls OnInitialized.
  virtual void Initialize(engine::GameObject& owner, engine::Vec2 direction, engine::Vec2 initialVelocity);
  virtual void OnInitialized() {}

  /// Sorts the contact: outside the mask, the thrower, a CanTakeDamage, or something else.
  void OnTriggerEnter(engine::Collider& other) override;
  virtual void OnNotCollideWith(engine::Collider& /*collider*/) {}
  /// A projectile passes through its thrower.
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(engine::Collider& /*collider*/, CanTakeDamage& /*takeDamage*/) {}
  virtual void OnCollideOther(engine::Collider& /*collider*/) {}
};
