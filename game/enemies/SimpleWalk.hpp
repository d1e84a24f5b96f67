#pragma once

// The walker: walks left and right under the body's WicketController, turning at walls and, if
// asked, at ledges, mirroring the body at each turn. It can stand still until the player is
// within a view's width. The snail drives it through currentSpeed, _direction and AvoidFalling.

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine
class WicketController;

class SimpleWalk : public engine::Component {
 public:
  /// Walking speed, world units per second.
  float Speed = 0.0f;
  /// The speed applied; Speed at creation.
  float currentSpeed = 0.0f;
  /// Starts walking right when set, left otherwise (the body is not mirrored for it).
  bool GoesRightInitially = true;
  /// Turns back where the ground ends.
  bool AvoidFalling = false;
  /// Shift of the ledge probe's origin: x ahead in the walking direction, y up.
  engine::Vec3 HoleDetectionOffset{0.0f};
  float HoleDetectionRaycastLength = 1.0f;
  /// Walking direction; only x is used (+1 right, -1 left).
  engine::Vec2 _direction{1.0f, 0.0f};
  /// Stands still while the player is a view's width or more away, horizontally.
  bool waitingPlayer = false;

  void OnCreate() override;
  void OnFrame() override;

  /// The float "Speed" of the animator: the body's horizontal speed, unsigned.
  virtual void UpdateAnimator();
  /// Turns at a wall in the walking direction.
  virtual void CheckForWalls();
  /// Turns where a ray down, just ahead of the body's front edge, finds no ground.
  virtual void CheckForHoles();
  /// Turns round and mirrors the body.
  virtual void ChangeDirection();

 private:
  WicketController* _controller = nullptr;
  engine::Ref<engine::BoxCollider> _boxCollider;
  engine::Animator* _animator = nullptr;
  engine::ObjectId target;
};
