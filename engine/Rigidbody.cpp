/*
 * Forwards to Physics while the body is attached and otherwise works on the stored fields, so
 * settings made early are kept until it joins. Each setter runs ReadBack, changes one field, then
 * calls Apply.
 */
#include "engine/Rigidbody.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace engine {

Rigidbody::~Rigidbody() {
  if (_physics) _physics->Detach(*this);
}

void Rigidbody::OnEnable() { GetWorld().GetPhysics().Attach(*this); }

void Rigidbody::OnDisable() {
  if (_physics) _physics->Detach(*this);
}

void Rigidbody::OnDestroy() {
  if (_physics) _physics->Detach(*this);
}

// Must run before the field is changed, or it would overwrite a new velocity. Without it, changing
// the gravity scale of a falling body would hand Apply the velocity stored earlier.
void Rigidbody::ReadBack() {
  if (!_physics) return;
  _velocity = _physics->Velocity(*this);
  _angularVelocity = _physics->AngularVelocity(*this);
}

void Rigidbody::Apply() {
  if (_physics) _physics->ApplySettings(*this);
}

void Rigidbody::SetType(BodyType type) {
  ReadBack();
  _type = type;
  Apply();
}

Vec2 Rigidbody::Velocity() const { return _physics ? _physics->Velocity(*this) : _velocity; }

void Rigidbody::SetVelocity(Vec2 velocity) {
  ReadBack();
  _velocity = velocity;
  Apply();
}

float Rigidbody::AngularVelocity() const { return _physics ? _physics->AngularVelocity(*this) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(float radiansPerSecond) {
  ReadBack();
  _angularVelocity = radiansPerSecond;
  Apply();
}

void Rigidbody::SetGravityScale(float scale) {
  ReadBack();
  _gravityScale = scale;
  Apply();
}

void Rigidbody::SetFixedRotation(bool fixed) {
  ReadBack();
  _fixedRotation = fixed;
  Apply();
}

// Dropped when detached, not stored as a velocity would be. The last argument separates a force
// (false) from an impulse (true).
void Rigidbody::AddForce(Vec2 force) {
  if (_physics) _physics->Push(*this, force, false);
}

void Rigidbody::AddImpulse(Vec2 impulse) {
  if (_physics) _physics->Push(*this, impulse, true);
}

float Rigidbody::Mass() const { return _physics ? _physics->Mass(*this) : 0.0f; }

}  // namespace engine
