#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"

/// A flier drawn to the player: idle while the player is farther than MinDist, it flies straight
/// at the player when nearer, and holds its place while the player is level with it and within
/// checkDistance in front of it. It moves its transform directly, through anything in its way.
///
/// It faces the player by its horizontal scale: positive while the player is to its left, so
/// its picture at a positive scale faces left.
class MagnetFly final : public engine::Component {
 public:
  /// Flying speed now, units per second: the template's cruising speed, 0 while holding.
  float MoveSpeed = 0.0f;
  /// The cruising speed, taken from MoveSpeed when the fly starts.
  float MaxSpeed = 0.0f;
  /// The fly moves only while the player is at most this far, world units.
  float MinDist = 0.0f;
  /// Length of the look-out ray, world units.
  float checkDistance = 0.0f;

  /// Finds the player; remembers the cruising speed.
  void OnStart() override;
  /// Flies toward the player at up to MoveSpeed × step when within MinDist (landing on its
  /// position when nearer than that), then looks out toward the player: a hit holds it, no hit
  /// sets it cruising again; then it turns to face the player.
  void OnPhysicsStep() override;

  /// Casts the look-out ray, straight ahead, against the player's layer, and sets MoveSpeed by
  /// it.
  void CheckHit();

 private:
  void Flip(float playerX);

  engine::ObjectId _player;
  engine::Vec2 _direction{0.0f};
  engine::Vec2 _directionLeft{-1.0f, 0.0f};
  engine::Vec2 _directionRight{1.0f, 0.0f};
};
