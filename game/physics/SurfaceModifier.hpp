#pragma once

// A surface zone: it pushes the walking bodies inside its trigger, and gives its friction to the
// bodies standing on its collider.

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "game/physics/FrictionSurface.hpp"

class SurfaceModifier final : public engine::Component, public FrictionSurface {
 public:
  /// Taken by a controller standing on this object's collider (the player's walking uses it).
  float Friction = 0.0f;
  /// Added in every physics step of contact: x as speed, y as the height it lifts the body to
  /// against the gravity in force (negative pushes down).
  engine::Vec2 AddedForce{0.0f, 0.0f};

  float SurfaceFriction() const override { return Friction; }
  void OnTriggerStay(engine::Collider& other) override;
};
