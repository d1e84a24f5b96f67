#pragma once

// The raycast character controller behind WicketController and CharacterController2D: it moves
// a walking body by its own speed and gravity, corrected by fans of rays against the level,
// never by the physics engine's dynamics.
//
// Set up with the body's template, beside a BoxCollider on the same object:
//
//   auto& controller = body.AddComponent<WicketController>();
//   physics::StandOnLevelPlatforms(controller);
//   controller.DefaultParameters.Gravity = ...;
//
// The masks are read when the controller is created (the template's builder runs first). Game
// code steers the body with the force operations during the frame; the next physics step
// consumes them. A force or slow-fall factor that is not a finite number is ignored (the last
// good value stays) with one warning per body.
//
// A fast body moves in pieces, each short against its box, every piece cast and moved before the
// next: in any direction it meets what it would meet at a walking pace, and the rays below always
// start above a walkable slope it climbs.

#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Physics.hpp"
#include "engine/Routine.hpp"
#include "game/physics/LevelBottom.hpp"
#include "game/physics/MovingGround.hpp"
#include "game/physics/WicketControllerParameters.hpp"
#include "game/physics/WicketControllerState.hpp"

namespace engine {
class BoxCollider;
}  // namespace engine

class WicketControllerPhysicsVolume2D;

class RaycastController : public engine::Component, public PushedByGround {
 public:
  /// The collision state of the last step.
  WicketControllerState State;
  /// The body's own tunables.
  WicketControllerParameters DefaultParameters;
  /// Layers the rays collide with; at creation the three masks below are added to it.
  engine::LayerMask PlatformMask;
  engine::LayerMask MovingPlatformMask;
  /// Platforms passable from below.
  engine::LayerMask OneWayPlatformMask;
  engine::LayerMask MovingOneWayPlatformMask;
  /// The speed as it was just before this step's ray casts, units per second.
  engine::Vec2 ForcesApplied{0.0f};
  /// Rays cast to the side, and down and up; below 1 casts none on that axis.
  int NumberOfHorizontalRays = 8;
  int NumberOfVerticalRays = 8;
  /// Extra length and inset of the rays, world units.
  float RayOffset;
  /// Deactivates the body once it has fallen below the level (its LevelBottom): a kicked shell or
  /// a knocked-out body in a pit is gone for good. The player's template turns this off, as its
  /// fall after a death ends in a respawn.
  bool PutAwayBelowTheLevel = true;

  /// Start value of nearest-hit searches.
  static constexpr float kLargeValue = 500000.0f;
  /// Distances and displacements below this count as zero.
  static constexpr float kSmallValue = 0.0001f;
  /// Inset of the side rays from the box's top and bottom.
  static constexpr float kObstacleHeightTolerance = 0.05f;
  /// Extra gravity while riding a moving platform, units per second squared.
  static constexpr float kMovingPlatformsGravity = -500.0f;

  // --- reading --------------------------------------------------------------------------
  /// The record of the WicketControllerPhysicsVolume2D the body entered last among those it is
  /// in, else the body's own. The record itself: writes change it (a volume's record for every
  /// body in it); the controller itself never writes into it.
  WicketControllerParameters& Parameters();
  const WicketControllerParameters& Parameters() const;
  /// What the nearest below ray hit, in the last step in which any below ray hit something;
  /// nullptr once that object is gone.
  engine::GameObject* StandingOn() const;
  /// Current speed, units per second.
  engine::Vec2 Speed() const { return _speed; }
  /// Friction of the surface stood on (its SurfaceModifier); 0 when none.
  float Friction() const { return _friction; }
  /// The box collider's offset times the local scale (z 0).
  engine::Vec3 ColliderCenter() const;
  /// The body's position plus ColliderCenter().
  engine::Vec3 ColliderPosition() const;
  /// The box's size times the local scale (z 0).
  engine::Vec3 ColliderSize() const;
  /// The middle of the box's bottom edge.
  engine::Vec3 BottomPosition() const;

  // --- forces: consumed by the next physics step ------------------------------------------
  virtual void AddForce(engine::Vec2 force);
  virtual void AddHorizontalForce(float x);
  virtual void AddVerticalForce(float y);
  virtual void SetForce(engine::Vec2 force);
  virtual void SetHorizontalForce(float x);
  virtual void SetVerticalForce(float y);

  // --- the step -------------------------------------------------------------------------
  /// One physics step of `dt` seconds (0 moves nothing and keeps the speed).
  virtual void Step(float dt);
  /// Rides the platform the body is attached to, if any. The carry is checked like a move of the
  /// body's own: a wall stops it, and a rider lifted against a ceiling is pushed off past the
  /// nearer edge of the platform whose way is free, rather than squeezed through the platform (it
  /// is crushed when neither way is free). Stepping onto other ground, or a jump, ends riding.
  virtual void HandleMovingPlatforms(float dt);
  /// Solid moving ground (its bounds `solid`, moved by `moved` this step) has moved into the
  /// body: the body moves out of its way, along its motion or out past an edge it only grazed,
  /// whichever is shorter and has room; with no room either way it is crushed. The ground's own
  /// riders are carried instead, and what the body passes through pushes nothing; a controller
  /// switched off is not pushed.
  void PushedBy(const MovingGround& ground, const engine::Bounds& solid, engine::Vec2 moved) override;
  /// No room left: the first Crushable component of the body decides what that does (the player
  /// loses a heart, an enemy is knocked out); a body without one is put away.
  void Crush();
  /// Ends riding.
  virtual void DetachFromMovingPlatform();
  virtual void CastRaysToTheSides(float dt);
  virtual void CastRaysBelow(float dt);
  virtual void CastRaysAbove();
  /// Refreshes the rays rectangle from the box collider's world bounds.
  virtual void SetRaysParameters();

  // --- platform collisions --------------------------------------------------------------
  /// Timed routines for the caller to start on a component of its own: collisions off, a wait
  /// of `duration` seconds of game time, then CollisionsOn() (the whole mask comes back).
  virtual engine::Routine DisableCollisions(float duration);
  virtual engine::Routine DisableCollisionsWithOneWayPlatforms(float duration);
  virtual engine::Routine DisableCollisionsWithMovingPlatforms(float duration);
  /// PlatformMask = the mask as set up plus the one-way, moving and moving one-way masks.
  virtual void CollisionsOn();
  virtual void CollisionsOff();
  virtual void CollisionsOffWithOneWayPlatforms();
  virtual void CollisionsOffWithMovingPlatforms();

  /// Ends the volumes' override: the body's own record is in force again until it enters one.
  virtual void ResetParameters();
  /// When not 0, the vertical speed is multiplied by `factor` every step; 0 ends it.
  virtual void SlowFall(float factor);
  /// Pushes the loose bodies the side rays stopped at.
  virtual void OnWicketColliderHit();

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  explicit RaycastController(float rayOffset) : RayOffset(rayOffset) {}

 private:
  struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float CenterX() const { return x + width * 0.5f; }
    float CenterY() const { return y + height * 0.5f; }
  };

  engine::RaycastHit Ray(engine::Vec2 origin, engine::Vec2 direction, float length, engine::LayerMask mask,
                         engine::Color color);
  engine::LayerMask WithoutOneWay() const;
  bool IsOnLayerNamed(const engine::GameObject& object, const char* a, const char* b) const;
  /// False, with the body's one warning, when `value` holds something that is not a finite number.
  bool Accepts(engine::Vec2 value);
  /// Casts, corrects and moves the planned displacement in pieces; returns what the body moved
  /// of its own (push-outs of an overlap left out).
  engine::Vec2 MoveInPieces(float dt);
  /// Casts the side rays along `direction` with `length` from the box's vertical centre line,
  /// bottom up; returns the index in _hitsStorage of the first wall, or -1. Walkable slopes and
  /// rays that start inside something are passed over; `slopeAngle` (if given) gets each hit's
  /// angle.
  int FindWall(float direction, float length, float* slopeAngle);
  /// How far the box's side may move toward the wall side ray `ray` found (negative: it overlaps).
  float RoomToWall(int ray, float direction) const;
  /// The nearest hit of the rays up from the centre line, shifted by `shiftX`, within `length`;
  /// kLargeValue when none. Rays that start inside something are passed over.
  float NearestCeiling(float shiftX, float length);
  /// The same up (`up` 1) or down (-1) against `mask`.
  float Nearest(float up, float shiftX, float length, engine::LayerMask mask);
  /// How far the box may move along an axis `direction` before it meets something, looking as
  /// far as `distance`; kLargeValue (or more than `distance`) when it meets nothing.
  float RoomToward(engine::Vec2 direction, float distance);
  /// A ray of this step started inside a solid (a collider on the mask, not one-way).
  void NoteInside(const engine::RaycastHit& hit);
  /// Moves the box out of the solids it reaches into, the nearest way out; crushed when there is
  /// none.
  void LeaveOverlap();
  /// After a step of a jump from a rising slope: takes back what the ground under the body no
  /// longer climbs of the upward speed the slope lent it.
  void GiveBackTheClimb();
  /// Whether the surface a ray hit is a walkable slope: no steeper than MaximumSlopeAngle.
  bool Walkable(const engine::RaycastHit& hit) const;
  /// Moves the body off a face too steep to stand on (found by a below ray) by as much as its
  /// planned fall would take it into the face: it slides down the face instead of landing on it.
  void SlideOff(const engine::RaycastHit& face);
  /// A rider with no room left above: pushed off the platform past its nearer edge whose way is
  /// free, and detached. False when neither way is free.
  bool PushOffPlatform(const MovingGround& platform);
  void ForgetVolume(const WicketControllerPhysicsVolume2D& volume);

  /// The volumes the body is in, in the order it entered them; the last is in force.
  std::vector<engine::Ref<WicketControllerPhysicsVolume2D>> _overrideParameters;
  engine::Vec2 _speed{0.0f};
  float _friction = 0.0f;
  float _fallSlowFactor = 0.0f;
  engine::Vec2 _externalForce{0.0f};
  engine::Vec2 _newPosition{0.0f};
  engine::Transform* _transform = nullptr;
  engine::BoxCollider* _boxCollider = nullptr;
  engine::LayerMask _platformMaskSave;
  engine::Ref<MovingGround> _movingPlatform;
  float _movingPlatformCurrentGravity = 0.0f;
  Rect _rayBoundsRectangle;
  std::vector<engine::RaycastHit> _contactList;
  std::vector<engine::RaycastHit> _hitsStorage;
  engine::ObjectId _standingOn;
  /// The surface normal of the ground the body last stood on.
  engine::Vec2 _groundNormal{0.0f, 1.0f};
  /// Of the upward speed, what a jump from a rising slope took along of its climb; 0 once given back.
  float _climbKept = 0.0f;
  /// How far below the box the slope a jump left may lie: twice the jump's own height.
  float _climbGroundReach = 0.0f;
  /// This piece's corrections that push the body out of an overlap: they move it, but are no speed.
  engine::Vec2 _pushOut{0.0f};
  bool _warnedNotFinite = false;
  /// A ray cast since the last step's end started inside a solid: the box may overlap it.
  bool _startedInside = false;
  LevelBottomView _levelBottom;
};

namespace physics {

/// Gives a walking body's controller the four platform masks of the game's layers (ground,
/// one-way, moving, moving one-way), its rays not drawn.
void StandOnLevelPlatforms(RaycastController& controller);

}  // namespace physics
