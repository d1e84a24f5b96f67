#pragma once

// The mushroom that a block releases: it walks along the ground under its own raycast
// controller, turns at walls and, if asked, at ledges, and turns the player big on touch.
//
// Set up beside a WicketController and its BoxCollider (a trigger on the pickups' layer, one
// unit tall at scale 1, centred on the object) and, optionally, an animator with a float
// "Speed". The mushroom always starts walking right.

#include <string>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {
class Animator;
}
class WicketController;

class Mushroom : public engine::Component {
 public:
  /// Walking speed, world units per second.
  float Speed = 0.0f;
  /// Template setting; the mushroom starts to the right either way.
  bool GoesRightInitially = true;
  /// Turns back at ledges.
  bool AvoidFalling = false;
  /// Shift of the ledge probe's origin: x in the walking direction, y up.
  engine::Vec3 HoleDetectionOffset{0.0f};
  float HoleDetectionRaycastLength = 1.0f;
  /// Template setting that no behaviour reads.
  std::string Effect;

  /// The player turns big, with the power-up sound; the mushroom is then deactivated.
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnCreate() override;
  /// Walks, then turns at a wall or (with AvoidFalling) a ledge.
  void OnFrame() override;
  /// After its controller's step: the ground under it never throws it up. A block that bounces
  /// as it lets the mushroom out lifts it, and the controller would keep that lift as speed.
  void OnPhysicsStep() override;
  virtual void UpdateAnimator();
  /// Turns when the controller's last step stopped it on the side it walks to.
  virtual void CheckForWalls();
  /// Turns when a short ray down ahead of the feet finds no level geometry.
  virtual void CheckForHoles();
  /// Walks the other way, the sprite mirrored.
  virtual void ChangeDirection();

  WicketController* _controller = nullptr;
  /// Only x is used: +1 right, -1 left.
  engine::Vec2 _direction{1.0f, 0.0f};
  engine::Vec2 _startPosition{0.0f};
  engine::Vec2 _initialDirection{1.0f, 0.0f};
  engine::Vec3 _initialScale{1.0f};
  engine::Animator* _animator = nullptr;
};
