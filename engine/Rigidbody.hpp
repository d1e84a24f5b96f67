#pragma once

// The physics body of a scene object: what makes its colliders static, kinematic or dynamic.
//
// Without a Rigidbody an object's colliders are static: they follow the transform and never
// move on their own. A dynamic body (a crate) is moved by the physics step (gravity, contacts,
// its velocity) and writes its position and its rotation about z back to the transform. A
// kinematic body moves only by the velocity it is given and is never pushed. Walking bodies are
// moved by their own controller and need no Rigidbody at all.

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

class Physics;

enum class BodyType { Static, Kinematic, Dynamic };

/// Works on the colliders of its own object only. The settings may be made before or after the
/// body joins the world's physics.
class Rigidbody final : public Component {
 public:
  explicit Rigidbody(BodyType type = BodyType::Dynamic) : _type(type) {}
  ~Rigidbody() override;

  BodyType Type() const { return _type; }
  void SetType(BodyType type);
  bool IsKinematic() const { return _type == BodyType::Kinematic; }

  /// World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Radians per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float radiansPerSecond);
  /// Multiplies the world's gravity for this body (default 1).
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  /// Keeps the body from turning.
  bool FixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool fixed);

  /// A force in newtons at the centre of mass, for the next step (dynamic bodies only).
  void AddForce(Vec2 force);
  /// An instant change of momentum at the centre of mass (dynamic bodies only).
  void AddImpulse(Vec2 impulse);
  /// Kilograms, from the colliders' areas and densities; 0 unless dynamic.
  float Mass() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;

  // Setting changes go through the live body's velocities, so none is lost.
  void ReadBack();
  void Apply();

  Physics* _physics = nullptr;  // set while part of the world's physics
  BodyType _type;
  Vec2 _velocity{0.0f};
  float _angularVelocity = 0.0f;
  float _gravityScale = 1.0f;
  bool _fixedRotation = false;
};

}  // namespace engine
