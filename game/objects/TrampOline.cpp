#include "game/objects/TrampOline.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/WicketController.hpp"

namespace {
constexpr engine::Color kRayColor{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

float TrampOline::LaunchSpeed(float height, float gravity) {
  // The magnitude: a volume that turns gravity upwards must not make this the root of a
  // negative number.
  return std::sqrt(2.0f * height * std::abs(gravity));
}

void TrampOline::OnStart() { _boxCollider = Owner().GetComponent<engine::BoxCollider>(); }

void TrampOline::OnFrame() {
  if (!_boxCollider || NumberOfRays < 2) return;
  const engine::Bounds bounds = _boxCollider->WorldBounds();
  engine::RaycastHit hit;
  for (int i = 0; i < NumberOfRays && !hit; ++i) {
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(NumberOfRays - 1), 0.0f, 1.0f);
    const engine::Vec2 origin{bounds.min.x + (bounds.max.x - bounds.min.x) * t, bounds.max.y};
    hit = HvDebug::RayCast(GetWorld(), origin, {0.0f, 1.0f}, kRayLength, PlayerMask, kRayColor, true);
  }
  // Only the first ray that hits decides: a body touching the side there is no landing.
  if (!hit || hit.collider->WorldBounds().min.y < bounds.max.y) return;
  auto* controller = hit.collider->Owner().GetComponent<WicketController>();
  if (!controller || controller->Speed().y >= 0.0f) return;

  controller->SetVerticalForce(LaunchSpeed(JumpPlatformBoost, controller->Parameters().Gravity));
  HvAnimator::SetAnimatorTrigger(Owner().GetComponentInChildren<engine::Animator>(), "Bounce");
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayStrongJump();
}
