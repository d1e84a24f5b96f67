/*
 * Runs a hopper from two inputs: a look-out ray, cast only on frames when the controller is
 * grounded, and a timer that counts on every frame. The ray decides between hopping to and fro and
 * chasing, and the timer decides when. The grounded part comes first, so a hop started in the same
 * frame is not cleared by it.
 */
#include "game/enemies/SimpleJump.hpp"

#include "engine/Animator.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace {
constexpr engine::Color kLookOutColor{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void SimpleJump::OnStart() {
  _controller = Owner().GetComponent<WicketController>();
  _animator = Owner().GetComponent<engine::Animator>();
  isWaiting = true;
  _direction = -1.0f;
  if (const engine::GameObject* player = GetWorld().FindWithTag("Player")) _target = player->Id();
  _directionCheck = {-1.0f, 1.0f};
}

void SimpleJump::OnFrame() {
  if (_controller && _controller->State.IsGrounded()) {
    // Stops the slide left over from the last hop; without it the horizontal speed would carry on
    // along the ground.
    _controller->SetForce({0.0f, 0.0f});
    HvAnimator::UpdateAnimatorBool(_animator, "Jump", false);
    isWaiting = !CheckNearbyPlayer();
  }
  _timer += GetWorld().GetTime().DeltaTime();
  if (_timer < coolDownToJump) return;
  // Time beyond the cooldown is dropped, so hops are never closer together than coolDownToJump.
  _timer = 0.0f;
  HvAnimator::UpdateAnimatorBool(_animator, "Jump", true);
  if (isWaiting) {
    Jump(_direction);
    // _direction now holds the next hop, so the look-out takes its opposite: after a first hop
    // left (-1), _direction is 1 and the ray points to -1, the way just hopped.
    _direction = _direction >= 0.0f ? -1.0f : 1.0f;
    _directionCheck = {-_direction, 0.0f};
    return;
  }
  if (const engine::GameObject* player = GetWorld().Resolve(_target)) {
    _direction = player->GetTransform().Position().x < GetTransform().Position().x ? -1.0f : 1.0f;
  }
  _directionCheck = {_direction, 0.0f};
  Jump(_direction);
}

void SimpleJump::Jump(float direction) {
  // This replaces the whole scale, so a size set on the object is lost at the first hop.
  GetTransform().SetLocalScale({-direction, 1.0f, 1.0f});
  if (_controller) _controller->AddForce({direction * kHopForce.x, kHopForce.y});
}

bool SimpleJump::CheckNearbyPlayer() {
  const engine::Vec2 origin(GetTransform().Position());
  const engine::LayerMask player = engine::LayerMask::Of(physics::kPlayer);
  return static_cast<bool>(
      HvDebug::RayCast(GetWorld(), origin, _directionCheck, raycastLenght, player, kLookOutColor, true));
}
