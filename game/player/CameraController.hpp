#pragma once

// The level camera: an orthographic view that scrolls with the player to the right only, never
// back, and stops for good at the level's exit or its rightmost barrier (which it takes from the
// built level). After a pipe it jumps to where the player comes out.
//
// Sits on the camera object (tag "MainCamera") beside the engine's Camera and a BoxCollider; at
// creation it sizes that collider to the view and keeps its box as CameraBounds, the extent of
// the screen for the player bounds, the walking enemies, the respawn and the pipe travel.

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "game/core/LevelEvents.hpp"

class CameraController final : public engine::Component {
 public:
  /// Scrolling on or off; the camera switches it on when it starts, death, pipes and the
  /// finish flag switch it off and on.
  bool FollowsPlayer = false;
  /// Smoothing time of the scrolling, seconds.
  float CameraSpeed = 0.3f;
  /// The view box: as wide as the view, kViewBoxHeight high, centred on the camera's collider
  /// at level start. It never moves afterwards.
  engine::Bounds CameraBounds;

  /// Height of CameraBounds, world units: far above and below anything a level holds.
  static constexpr float kViewBoxHeight = 43.0f;
  /// How high the camera stands above the floor the player starts on (world units): the level
  /// builder puts it there once the map is built, and it keeps that height for the level.
  float HeightAboveTheFloor = 0.0f;

  /// Registers the camera (the level registry's `_camera`), listens to the level's events and
  /// captures CameraBounds.
  void OnCreate() override;
  /// Takes the object tagged "Player" as its target and starts following.
  void OnStart() override;
  /// The stop tests, then one smoothing step towards the player.
  void OnPhysicsStep() override;
  void OnDestroy() override;

  /// Puts the camera at `_tartgetPos` at once, without smoothing; the smoothing velocity is
  /// left as it was.
  void JumpCamera(engine::Vec3 _tartgetPos);
  /// The level's height: the camera and its view box go to HeightAboveTheFloor over
  /// `floorTop` (world y). The level builder calls it once, before anything reads the view box.
  void StandOver(float floorTop);

  /// One step of a critically damped ease from `current` towards `goal`: `velocity` carries
  /// the ease's state from step to step, `smoothTime` (seconds, at least 0.0001) is roughly the
  /// time it takes to get there, `deltaTime` the step in seconds. Never overshoots the goal: a
  /// step that would pass it lands on it and stops.
  static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity, float smoothTime,
                                 float deltaTime);

 private:
  /// The view's right edge has reached x (only for an x greater than 0: 0 means none).
  bool ReachedStop(float x) const;
  void KeepLevel(const LevelBuilt& built) { _level = built; }
  /// Out of a pipe: the view's left edge a little left of where the player comes out, following
  /// again unless the bonus area is narrower than the view.
  void JumpToArea(bool bonusArea);

  /// The built level: the pipes' ends and the stops.
  LevelBuilt _level;
  engine::ObjectId _target;
  float _offsetZ = 0.0f;
  engine::Vec3 _currentVelocity{0.0f};
};
