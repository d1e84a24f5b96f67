#pragma once

#include "engine/Component.hpp"

/// Drops a knocked-out body, or a released platform, out of the level: once asked to fall, it
/// moves down along its own axes every frame and deactivates its object below the level.
class FallDown final : public engine::Component {
 public:
  /// World units per second.
  float speedFall = 0.0f;

  /// From the next frame on the object falls; it cannot be stopped.
  void Fall() { _isFalled = true; }
  bool IsFalling() const { return _isFalled; }

  void OnFrame() override;

 private:
  bool _isFalled = false;
};
