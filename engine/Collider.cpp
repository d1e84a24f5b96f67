/*
 * Keeps each collider's local convex pieces and tells the physics module when they or their
 * properties change. Geometry setters store their values and call RebuildShapes, which asks the
 * subclass for pieces, adds the offset and passes the result on. OnEnable supplies the physics
 * pointer; before that, changes only update the collider itself.
 */
#include "engine/Collider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"

namespace engine {

// OnDestroy clears _physics, so this runs only for a collider that was enabled once but never got
// OnDestroy.
Collider::~Collider() {
  if (_physics) _physics->Forget(*this, false);
}

void Collider::OnEnable() {
  _physics = &GetWorld().GetPhysics();
  _physics->Attach(*this);
}

// _physics is kept, so changes made while disabled still reach Rebuild and OnDestroy can still
// call Forget.
void Collider::OnDisable() {
  if (_physics) _physics->Detach(*this);
}

void Collider::OnDestroy() {
  if (_physics) _physics->Forget(*this, true);
  _physics = nullptr;
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_physics) _physics->Rebuild(*this);
}

void Collider::SetOffset(Vec2 offset) {
  _offset = offset;
  RebuildShapes();
}

void Collider::SetMaterial(float density, float friction, float restitution) {
  _density = std::max(density, 0.0f);
  _friction = std::clamp(friction, 0.0f, 1.0f);
  _restitution = std::clamp(restitution, 0.0f, 1.0f);
  if (_physics) _physics->Rebuild(*this);
}

int Collider::Layer() const { return Owner().Layer(); }

// Subclass constructors call this themselves, since BuildShapes is not yet available in the base
// constructor. Pieces are built afresh each time: adding the offset to the old points would pile
// up shifts.
void Collider::RebuildShapes() {
  _shapes = BuildShapes();
  for (ColliderShape& shape : _shapes) {
    for (int i = 0; i < shape.count; ++i) shape.points[static_cast<std::size_t>(i)] += _offset;
  }
  if (_physics) _physics->Rebuild(*this);
}

Bounds Collider::WorldBounds() const {
  const Mat4 world = Owner().GetTransform().WorldMatrix();
  const Vec2 c0(world[0].x, world[0].y);
  const Vec2 c1(world[1].x, world[1].y);
  const Vec2 origin(world[3].x, world[3].y);
  // A circle stays a circle under uneven scale: radius 0.5 at scale (2, 3) becomes 1.5.
  const float radiusScale = std::max(glm::length(c0), glm::length(c1));
  // Starts inverted so the first point sets both corners; without any shape it stays inverted,
  // which the check after the loop detects.
  Vec2 lo(std::numeric_limits<float>::max());
  Vec2 hi(std::numeric_limits<float>::lowest());
  for (const ColliderShape& shape : _shapes) {
    const float r = shape.kind == ColliderShape::Kind::Circle ? shape.radius * radiusScale : 0.0f;
    for (int i = 0; i < shape.count; ++i) {
      const Vec2 p = shape.points[static_cast<std::size_t>(i)];
      const Vec2 w = origin + c0 * p.x + c1 * p.y;
      lo = glm::min(lo, w - r);
      hi = glm::max(hi, w + r);
    }
  }
  if (lo.x > hi.x) return {origin, origin};
  return {lo, hi};
}

// Looked up on each call, so enabling or disabling the body takes effect at once.
Rigidbody* Collider::AttachedRigidbody() const {
  Rigidbody* body = Owner().GetComponent<Rigidbody>();
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

// --- shapes ----------------------------------------------------------------------------

void BoxCollider::SetSize(Vec2 size) {
  _size = size;
  RebuildShapes();
}

std::vector<ColliderShape> BoxCollider::BuildShapes() const { return {ColliderShape::Box(Vec2(0.0f), _size)}; }

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  RebuildShapes();
}

std::vector<ColliderShape> CircleCollider::BuildShapes() const { return {ColliderShape::Circle(Vec2(0.0f), _radius)}; }

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  RebuildShapes();
}

std::vector<ColliderShape> PolygonCollider::BuildShapes() const {
  bool complete = true;
  // The offset passed is zero because RebuildShapes adds _offset afterwards; passing it here would
  // shift the pieces twice.
  std::vector<ColliderShape> pieces = ConvexPieces(_points, Vec2(0.0f), &complete);
  if (!complete) {
    LogWarning("polygon collider of " + std::to_string(_points.size()) +
               " points crosses itself; its inside is only roughly right");
  }
  return pieces;
}

void EdgeCollider::SetPoints(std::vector<Vec2> points, bool loop) {
  _points = std::move(points);
  _loop = loop;
  RebuildShapes();
}

std::vector<ColliderShape> EdgeCollider::BuildShapes() const { return ChainPieces(_points, _loop, Vec2(0.0f)); }

}  // namespace engine
