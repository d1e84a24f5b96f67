#pragma once

// Position, rotation and scale of a scene object, relative to its parent.

#include <vector>

#include "engine/Math.hpp"

namespace engine {

class GameObject;

/// Every scene object has exactly one transform, owned by the object. Rotations are full 3D
/// (some objects spin about x or y); drawing and colliders use the projection onto the xy plane.
/// Parent and child pointers stay valid because an object's children are destroyed with it.
class Transform final {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& Owner() const { return _owner; }

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quat q) { _localRotation = q; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { _localScale = s; }

  /// World-space position, world units.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  void Translate(Vec3 delta) { SetPosition(Position() + delta); }
  /// World-space rotation.
  Quat Rotation() const;
  void SetRotation(Quat world);
  /// Euler angles in degrees (x, y, z), of the world rotation.
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  /// Product of the scales up the parent chain (signs kept: negative means mirrored).
  Vec3 LossyScale() const;
  /// Local-to-world matrix.
  Mat4 WorldMatrix() const;
  Mat4 LocalMatrix() const;

  Transform* Parent() const { return _parent; }
  /// Re-parents; with keepWorld the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& Children() const { return _children; }
  /// True when `ancestor` is this transform or above it.
  bool IsUnder(const Transform& ancestor) const;

 private:
  GameObject& _owner;
  Vec3 _localPosition{0.0f};
  Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace engine
