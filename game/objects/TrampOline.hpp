#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Physics.hpp"

namespace engine {
class BoxCollider;
}

/// A spring that launches a body landing on it: every frame it looks a little above its top edge
/// for a body of PlayerMask coming down, and sends it JumpPlatformBoost units up, whatever the
/// height of its fall, under the gravity in force for that body (a volume's too).
///
/// Sits beside its solid BoxCollider; its animator, if any (on its object or below), gets the
/// trigger "Bounce" at each launch.
class TrampOline final : public engine::Component {
 public:
  /// Rays cast up along the top edge, left to right; at least 2.
  std::int32_t NumberOfRays = 5;
  /// Layers the rays test.
  engine::LayerMask PlayerMask;
  /// Launch height, world units.
  float JumpPlatformBoost = 40.0f;

  /// How far above the top edge a body is looked for, world units.
  static constexpr float kRayLength = 0.5f;

  /// The upward speed that carries a body `height` units high under `gravity` (either sign).
  static float LaunchSpeed(float height, float gravity);

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::BoxCollider* _boxCollider = nullptr;  // its own, found when first started
};
