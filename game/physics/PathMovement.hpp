#pragma once

// A moving platform: moves its object through points relative to where it first started, at a
// constant speed or easing out, looping or back and forth, pausing at points, and, if asked,
// only while a body carrying a CharacterController2D touches it. Walking bodies that stand on it
// ride along by its CurrentSpeed(); a solid one pushes those it moves into (MovingGround).
//
// Give the platform's own collider to the trigger side as well (SetTrigger(true), on a moving
// platform layer): rays stand on triggers, and a rider's box touching its top reports the
// contact that OnlyMovesWhenPlayerIsColliding waits for.

#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "game/physics/MovingGround.hpp"

class PathMovement : public MovingGround {
 public:
  enum class PossibleMovementType : std::int32_t { ConstantSpeed = 0, EaseOut = 1 };
  enum class MovementDirection : std::int32_t { Ascending = 0, Descending = 1 };

  /// The path's points, one after the other, endlessly.
  class PathCursor {
   public:
    PathCursor() = default;
    explicit PathCursor(PathMovement& owner) : _owner(&owner) {}
    /// Goes to the next point; false when the path is empty.
    bool MoveNext();
    /// The current point (an offset from the start position).
    engine::Vec3 Current() const;

   private:
    PathMovement* _owner = nullptr;
    bool _started = false;
    int _index = 0;
  };

  /// After the last point go on with the first (else turn back).
  bool LoopPath = true;
  /// Offsets from the object's position when first started.
  std::vector<engine::Vec3> Path;
  MovementDirection InitialMovementDirection = MovementDirection::Ascending;
  /// Units per second (ConstantSpeed) or easing rate per second (EaseOut).
  float Speed = 1.0f;
  PossibleMovementType MovementType = PossibleMovementType::ConstantSpeed;
  /// Move only while a body carrying a CharacterController2D touches the platform's trigger.
  bool OnlyMovesWhenPlayerIsColliding = false;
  /// Pause in seconds after reaching point i; entries beyond the list mean no pause.
  std::vector<float> Delays;
  /// A point counts as reached within this distance.
  float MinDistanceToGoal = 0.1f;

  /// Mirror the object by its horizontal direction: scale (1, 1, 1) moving left, (-1, 1, 1)
  /// otherwise.
  void SetFlip(bool flip) { _flip = flip; }
  /// Index of the current target point.
  int CurrentIndex() const { return _currentIndex; }

  virtual void MoveAlongThePath(float dt);
  virtual PathCursor GetPathEnumerator();
  /// Reverses the direction and moves on to the next target.
  virtual void ChangeDirection();

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Move(float dt) override;

 private:
  engine::Vec3 _originalTransformPosition{0.0f};
  bool _active = true;
  PathCursor _currentPoint;
  int _direction = 1;
  engine::Vec3 _initialPosition{0.0f};
  engine::Vec3 _finalPosition{0.0f};
  bool _collidingWithPlayer = false;
  float _waiting = 0.0f;
  int _currentIndex = 0;
  bool _flip = false;
  bool _started = false;
};
