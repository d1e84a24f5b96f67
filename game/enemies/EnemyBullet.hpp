#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

/// An enemy's thrown projectile: flies in a straight line along its own axes (mirrored with its
/// horizontal scale), and vanishes when
/// it touches the player or leaves the area around the camera. It is never reused.
///
/// It deals no damage itself: its template adds a GiveDamageToPlayer, placed before this
/// component, since a projectile destroyed on a contact tells no later component of that contact.
class EnemyBullet final : public engine::Component {
 public:
  /// How far it flies in one frame at 60 frames a second, world units; `direction`, in its own
  /// axes, is normally of length 1.
  explicit EnemyBullet(float speed = 0.0f, engine::Vec3 direction = {-1.0f, 0.0f, 0.0f})
      : _speed(speed), _direction(direction) {}

  /// Moves by speed × direction for every 1/60 s of game time the frame took, so that it keeps
  /// its pace at any frame rate and stands still while the game is paused; then vanishes once
  /// it is more than kAreaHalfHeight above or below the camera, or more than kAreaHalfWidth to
  /// either side of it.
  void OnFrame() override;
  /// Vanishes when what it touched is the player.
  void OnTriggerEnter(engine::Collider& other) override;

  /// Half the size of the area around the camera object a projectile lives in, world units:
  /// well beyond the view, so a projectile never vanishes where it can be seen.
  static constexpr float kAreaHalfWidth = 40.0f;
  static constexpr float kAreaHalfHeight = 20.0f;
  /// The frame rate at which one frame carries it `speed` far.
  static constexpr float kFramesPerSecond = 60.0f;

 private:
  float _speed;
  engine::Vec3 _direction;
};
