#pragma once

#include "game/physics/LevelBottom.hpp"
#include "game/physics/MovingGround.hpp"

/// Drops a knocked-out body, or a released platform, out of the level: once asked to fall, it
/// moves down along its own axes every physics step and deactivates its object below the level.
/// A falling platform is ground in motion like a moving platform: what stands on it rides it down,
/// and it pushes what it falls onto.
class FallDown final : public MovingGround {
 public:
  /// World units per second.
  float speedFall = 0.0f;

  /// From the next physics step on the object falls; it cannot be stopped.
  void Fall() { _isFalled = true; }
  bool IsFalling() const { return _isFalled; }

 protected:
  void Move(float dt) override;

 private:
  bool _isFalled = false;
  LevelBottomView _levelBottom;
};
