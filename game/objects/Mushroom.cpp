#include "game/objects/Mushroom.hpp"

#include <cmath>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/objects/Pickup.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

void Mushroom::OnCreate() {
  _controller = Owner().GetComponent<WicketController>();
  _startPosition = engine::Vec2(GetTransform().Position());
  _direction = _initialDirection = {1.0f, 0.0f};
  _initialScale = GetTransform().LocalScale();
  _animator = Owner().GetComponent<engine::Animator>();
}

void Mushroom::OnFrame() {
  if (_controller) _controller->SetHorizontalForce(Speed * _direction.x);
  CheckForWalls();
  if (AvoidFalling) CheckForHoles();
  if (_animator) UpdateAnimator();
}

void Mushroom::CheckForWalls() {
  if (!_controller) return;
  const WicketControllerState& state = _controller->State;
  if ((_direction.x < 0.0f && state.IsCollidingLeft) || (_direction.x > 0.0f && state.IsCollidingRight)) {
    ChangeDirection();
  }
}

void Mushroom::CheckForHoles() {
  const auto* box = Owner().GetComponent<engine::BoxCollider>();
  const float halfWidth = box ? std::abs(box->WorldBounds().Size().x) * 0.5f : 0.0f;
  const engine::Vec3 at = GetTransform().Position();
  const engine::Vec2 origin{at.x + _direction.x * (HoleDetectionOffset.x + halfWidth),
                            at.y + HoleDetectionOffset.y - GetTransform().LocalScale().y * 0.5f};
  const engine::RaycastHit ground = HvDebug::RayCast(GetWorld(), origin, {0.0f, -1.0f}, HoleDetectionRaycastLength,
                                                     physics::kPlatformMask, engine::Color::Yellow(), true);
  if (!ground) ChangeDirection();
}

void Mushroom::ChangeDirection() {
  _direction = -_direction;
  const engine::Vec3 scale = GetTransform().LocalScale();
  GetTransform().SetLocalScale({-scale.x, scale.y, scale.z});
}

void Mushroom::UpdateAnimator() {
  HvAnimator::UpdateAnimatorFloat(_animator, "Speed", std::abs(_controller ? _controller->Speed().x : 0.0f));
}

void Mushroom::OnTriggerEnter(engine::Collider& other) {
  CollectPickup(
      *this, other, [](CharacterBehavior& player) { player.GetMushRoom(); }, &AudioManager::PlayHitMushRoom);
}
