#pragma once

// Ground that moves in the physics step: the moving platforms' path follower (PathMovement) and
// the falling platform's drop (FallDown). A walking body whose rays find it underfoot rides it:
// its controller carries it by the ground's motion in each of its steps. Once it has moved, solid
// ground (on a layer a body can stand on, not passable from below) pushes the walking bodies it
// moved into out of its way; a body with no room to go is crushed (RaycastController::PushedBy).

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

class MovingGround;

/// A walking body that solid moving ground pushes out of its way: the first component of its
/// object that implements this (its controller) is told.
class PushedByGround {
 public:
  virtual ~PushedByGround() = default;
  /// `ground`, its bounds now `solid`, has moved by `moved` in this step into the body.
  virtual void PushedBy(const MovingGround& ground, const engine::Bounds& solid, engine::Vec2 moved) = 0;
};

class MovingGround : public engine::Component {
 public:
  /// The ground's velocity over its last physics step, units per second.
  engine::Vec3 CurrentSpeed() const { return _currentSpeed; }
  /// Moves the ground for the current physics step unless it already has, then pushes what it
  /// moved into. Riders call this before reading CurrentSpeed(), so that they ride with this
  /// step's motion whichever hook runs first.
  void StepOnce();

  void OnPhysicsStep() override { StepOnce(); }

 protected:
  /// One physics step of `dt` seconds: moves the object and sets _currentSpeed.
  virtual void Move(float dt) = 0;

  engine::Vec3 _currentSpeed{0.0f};

 private:
  void PushBodies(engine::Vec2 moved);

  std::uint64_t _lastStep = ~0ull;  // the physics step this ground last moved in
};
