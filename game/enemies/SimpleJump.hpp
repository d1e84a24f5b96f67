#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"

namespace engine {
class Animator;
}
class WicketController;

/// A hopper under a raycast controller: while it has not seen the player it hops in place,
/// turning after each hop; once its look-out ray finds the player it hops toward it. It hops on
/// its timer alone, also in mid-air, and chooses again at every frame it stands on the ground.
///
/// It faces the way it hops by its horizontal scale: -1 when hopping right, 1 when hopping
/// left, so its picture at scale 1 faces left.
class SimpleJump final : public engine::Component {
 public:
  /// Seconds between hops.
  float coolDownToJump = 0.0f;
  /// True while the player is not seen.
  bool isWaiting = true;
  /// Length of the look-out ray, world units.
  float raycastLenght = 0.0f;

  /// The speed a hop adds: x toward the hop (times its direction), y upward; units per second.
  static constexpr engine::Vec2 kHopForce{7.5f, 15.0f};

  /// Finds the controller, the animator and the player; waiting, its first hop goes left and its
  /// look-out points up and to the left.
  void OnStart() override;
  /// On the ground: stops, "Jump" off, looks out. Then counts the frame's time and, once it
  /// reaches coolDownToJump, hops (with "Jump" on): toward the player when seen, else the
  /// other way from its last hop.
  void OnFrame() override;

  /// Which way the next hop goes while waiting (and went while chasing): -1 left, 1 right.
  float Direction() const { return _direction; }
  /// The way the look-out ray points.
  engine::Vec2 LookOut() const { return _directionCheck; }

 private:
  void Jump(float direction);
  bool CheckNearbyPlayer();

  WicketController* _controller = nullptr;
  float _timer = 0.0f;
  float _direction = -1.0f;
  engine::Animator* _animator = nullptr;
  engine::Vec2 _directionCheck{-1.0f, 1.0f};
  engine::ObjectId _target;
};
