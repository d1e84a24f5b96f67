#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

/// The level camera: follows the player to the right inside its view box and stops at the
/// level's exit or barrier. This holds the registry entry, the view box and the jump; the
/// following itself comes with the player character.
class CameraController final : public engine::Component {
 public:
  static CameraController* Instance() { return _instance; }

  /// Scrolling on or off.
  bool FollowsPlayer = false;
  /// The view box: as wide as the view, 43 units high, centred on the camera at level start.
  engine::Bounds CameraBounds;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Puts the camera at `_tartgetPos` at once, without smoothing.
  void JumpCamera(engine::Vec3 _tartgetPos);

 private:
  static inline CameraController* _instance = nullptr;
};
