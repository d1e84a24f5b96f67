#pragma once

// Colliders: the shapes the physics module knows a scene object by.
//
//   auto& box = object.AddComponent<engine::BoxCollider>(engine::Vec2{1.0f, 2.0f});
//   box.SetOffset({0.0f, 1.0f});
//   box.SetTrigger(true);
//
// A collider follows its object's world transform (parents included): position, the rotation
// about z and the scale projected onto the xy plane, negative scale mirroring it. Nobody has to
// tell it: the physics module picks up moves before each step and each query. It sits on its
// object's physics layer (GameObject::SetLayer), also after a change. It is part of the world's
// physics while it is enabled on an active object.

#include <span>
#include <vector>

#include "engine/ColliderShape.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

class Physics;
class Rigidbody;

/// The base of every collider. Geometry is in the object's own space (world units at scale 1).
class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and is hit by rays, but never stops
  /// a loose physics body.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);

  /// Shift of the shape from the object's origin, in the object's own space.
  Vec2 Offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  /// Mass per square unit of the loose body this collider belongs to (default 1), and its
  /// surface friction (default 0.4, 0..1) and bounciness (default 0, 0..1).
  float Density() const { return _density; }
  float Friction() const { return _friction; }
  float Restitution() const { return _restitution; }
  void SetMaterial(float density, float friction, float restitution);

  /// The object's physics layer, 0..31.
  int Layer() const;

  /// The axis-aligned world box around the shape as the transform stands now (exact, no skin).
  /// A collider without any shape gives a box of no size at the object's position.
  Bounds WorldBounds() const;

  /// The enabled Rigidbody on the same object, or nullptr: what a collider "belongs to" when
  /// something wants to push it.
  Rigidbody* AttachedRigidbody() const;

  /// The convex pieces of the shape, in the object's own space, offset included.
  const std::vector<ColliderShape>& Shapes() const { return _shapes; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider() = default;
  /// Subclasses call this whenever their geometry changes.
  void RebuildShapes();
  /// The pieces of the shape, without the offset (it is added after).
  virtual std::vector<ColliderShape> BuildShapes() const = 0;

 private:
  friend class Physics;

  Physics* _physics = nullptr;  // set while part of the world's physics
  int _slot = -1;               // the physics module's record of this collider
  std::vector<ColliderShape> _shapes;
  Vec2 _offset{0.0f};
  float _density = 1.0f;
  float _friction = 0.4f;
  float _restitution = 0.0f;
  bool _isTrigger = false;
};

/// A rectangle of `Size()` centred on the offset.
class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec2 size = Vec2(1.0f)) : _size(size) { RebuildShapes(); }
  /// Full width and height, world units at scale 1 (absolute values are used).
  Vec2 Size() const { return _size; }
  void SetSize(Vec2 size);

 private:
  std::vector<ColliderShape> BuildShapes() const override;
  Vec2 _size;
};

/// A circle centred on the offset. Under uneven scale the radius follows the larger axis.
class CircleCollider final : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : _radius(radius) { RebuildShapes(); }
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  std::vector<ColliderShape> BuildShapes() const override;
  float _radius;
};

/// A filled simple polygon (convex or not, either winding). An outline that crosses itself logs
/// a warning and collides as well as its cut into pieces allows.
class PolygonCollider final : public Collider {
 public:
  PolygonCollider() = default;
  explicit PolygonCollider(std::vector<Vec2> points) { SetPoints(std::move(points)); }
  const std::vector<Vec2>& Points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);

 private:
  std::vector<ColliderShape> BuildShapes() const override;
  std::vector<Vec2> _points;
};

/// A chain of segments through `Points()`, closed when `loop`. Hit from both sides; it has no
/// inside, so a ray never starts "inside" it.
class EdgeCollider final : public Collider {
 public:
  EdgeCollider() = default;
  explicit EdgeCollider(std::vector<Vec2> points, bool loop = false) { SetPoints(std::move(points), loop); }
  const std::vector<Vec2>& Points() const { return _points; }
  bool IsLoop() const { return _loop; }
  void SetPoints(std::vector<Vec2> points, bool loop = false);

 private:
  std::vector<ColliderShape> BuildShapes() const override;
  std::vector<Vec2> _points;
  bool _loop = false;
};

}  // namespace engine
