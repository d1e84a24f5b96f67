/*
 * Steers a flier toward the player in a fixed order per physics step: take the look-out direction
 * from the current scale, move, cast the ray, then turn. The ray's answer sets the speed used by
 * the next step's move, and the turn sets the next step's ray, so both take effect one step late.
 */
#include "game/enemies/MagnetFly.hpp"

#include <cmath>

#include "engine/World.hpp"
#include "game/core/HvDebug.hpp"
#include "game/physics/PhysicsLayers.hpp"

namespace {
constexpr engine::Color kLookOutColor{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void MagnetFly::OnStart() {
  _directionLeft = {-1.0f, 0.0f};
  _directionRight = {1.0f, 0.0f};
  if (const engine::GameObject* player = GetWorld().FindWithTag("Player")) _player = player->Id();
  // Must be saved before the first look-out, which may set MoveSpeed to 0; CheckHit restores the
  // speed from this copy.
  MaxSpeed = MoveSpeed;
}

void MagnetFly::OnPhysicsStep() {
  const engine::GameObject* player = GetWorld().Resolve(_player);
  if (!player) return;
  engine::Transform& transform = GetTransform();
  // Facing the player (see Flip), this points at it horizontally.
  _direction = transform.LocalScale().x < 0.0f ? -_directionLeft : -_directionRight;

  const engine::Vec2 target(player->GetTransform().Position());
  const engine::Vec2 at(transform.Position());
  const float distance = glm::distance(at, target);
  if (distance <= MinDist) {
    const float reach = MoveSpeed * GetWorld().GetTime().DeltaTime();
    // At distance 2 with speed 5 and a 0.02 s step, reach is 0.1 and the fly covers 0.05 of the
    // gap. Landing on the target when within reach prevents overshoot and a division by a zero
    // distance.
    const engine::Vec2 next = distance <= reach ? target : at + (target - at) * (reach / distance);
    transform.SetPosition({next, 0.0f});
  }
  CheckHit();
  Flip(target.x);
}

void MagnetFly::CheckHit() {
  const engine::Vec2 origin(GetTransform().Position());
  const engine::RaycastHit hit = HvDebug::RayCast(GetWorld(), origin, _direction, checkDistance,
                                                  engine::LayerMask::Of(physics::kPlayer), kLookOutColor, true);
  MoveSpeed = hit ? 0.0f : MaxSpeed;
}

void MagnetFly::Flip(float playerX) {
  engine::Transform& transform = GetTransform();
  engine::Vec3 scale = transform.LocalScale();
  // Taking the absolute value first keeps the size and makes repeated calls harmless; equal x
  // counts as the player being to the left.
  scale.x = transform.Position().x >= playerX ? std::abs(scale.x) : -std::abs(scale.x);
  transform.SetLocalScale(scale);
}
