#pragma once

// Position, rotation and scale of a scene object, relative to its parent.

#include <cstdint>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class GameObject;

/// Every scene object has exactly one transform, owned by the object. Rotations are full 3D
/// (some objects spin about x or y); drawing and colliders use the projection onto the xy plane.
/// Parent and child pointers stay valid because an object's children are destroyed with it.
class Transform final {
 public:
  explicit Transform(GameObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& Owner() const { return _owner; }

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) {
    BeforeMove();
    _localPosition = p;
    Changed();
  }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quat q) {
    _localRotation = q;
    Changed();
  }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) {
    _localScale = s;
    Changed();
  }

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

  /// Where drawing shows the object, `blend` (0 to 1) of the way through the current physics
  /// step: an object the last fixed step moved, and nothing has moved since, between its local
  /// positions before and after that step; any other where it is. Motion in steps then looks
  /// smooth at any frame rate, while the simulation only ever sees the stepped positions.
  /// Rotation and scale are not blended.
  Vec3 DrawnLocalPosition(float blend) const;
  Vec3 DrawnPosition(float blend) const;
  Mat4 DrawnWorldMatrix(float blend) const;

  Transform* Parent() const { return _parent; }
  /// Re-parents; with keepWorld the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& Children() const { return _children; }
  /// True when `ancestor` is this transform or above it.
  bool IsUnder(const Transform& ancestor) const;

 private:
  friend class World;
  friend class GameObject;  // a new layer reaches the colliders the same way
  friend class Physics;     // catches up with the changes
  // Colliders follow their transforms (parents included): the physics hears of the first change
  // since it last caught up, and looks only at what it heard of.
  void Changed() {
    if (!_changeNoted) NoteChange();
  }
  void NoteChange();
  // During the last fixed step of a frame, the first move of a transform that existed before
  // the step records where it stood; the world notes where it ended when the step is over. Only
  // what moves costs anything.
  void BeforeMove();
  void EndPhysicsStep() { _stepTo = _localPosition; }
  Mat4 LocalMatrixAt(Vec3 position) const;

  GameObject& _owner;
  Vec3 _localPosition{0.0f};
  Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 _localScale{1.0f};
  // Local positions before and after the last fixed step of the frame numbered `_blendStep`, the
  // last in which it moved; none when made during that step (`_bornStep`).
  Vec3 _stepFrom{0.0f};
  Vec3 _stepTo{0.0f};
  std::uint32_t _blendStep = 0;
  std::uint32_t _bornStep = 0;
  bool _changeNoted = false;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace engine
