#include "game/enemies/SimpleWalk.hpp"

#include <cmath>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvDebug.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CameraController.hpp"

namespace {
constexpr engine::Color kProbeColor{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
}  // namespace

void SimpleWalk::OnCreate() {
  _controller = Owner().GetComponent<WicketController>();
  _boxCollider = Owner().GetComponent<engine::BoxCollider>();
  _direction = GoesRightInitially ? engine::Vec2(1.0f, 0.0f) : engine::Vec2(-1.0f, 0.0f);
  _animator = Owner().GetComponent<engine::Animator>();
  if (waitingPlayer) {
    if (engine::GameObject* player = GetWorld().FindWithTag("Player")) target = player->Id();
  }
  currentSpeed = Speed;
}

void SimpleWalk::OnFrame() {
  if (_controller) _controller->SetHorizontalForce(currentSpeed * _direction.x);
  CheckForWalls();
  if (AvoidFalling) CheckForHoles();
  if (_animator) UpdateAnimator();
  if (waitingPlayer) {
    const engine::GameObject* player = GetWorld().Resolve(target);
    const CameraController* camera = GameManager::_camera;
    const bool near =
        player && camera &&
        std::abs(player->GetTransform().Position().x - GetTransform().Position().x) < camera->CameraBounds.Size().x;
    currentSpeed = near ? Speed : 0.0f;
  }
}

void SimpleWalk::UpdateAnimator() {
  HvAnimator::UpdateAnimatorFloat(_animator, "Speed", _controller ? std::abs(_controller->Speed().x) : 0.0f);
}

void SimpleWalk::CheckForWalls() {
  if (!_controller) return;
  if ((_direction.x < 0.0f && _controller->State.IsCollidingLeft) ||
      (_direction.x > 0.0f && _controller->State.IsCollidingRight)) {
    ChangeDirection();
  }
}

void SimpleWalk::CheckForHoles() {
  const engine::BoxCollider* box = GetWorld().Resolve(_boxCollider);
  const float halfWidth = box ? std::abs(box->WorldBounds().Size().x) * 0.5f : 0.0f;
  const engine::Vec3 position = GetTransform().Position();
  const engine::Vec2 origin{position.x + _direction.x * (HoleDetectionOffset.x + halfWidth),
                            position.y + HoleDetectionOffset.y - GetTransform().LocalScale().y * 0.5f};
  const engine::RaycastHit ground = HvDebug::RayCast(GetWorld(), origin, {0.0f, -1.0f}, HoleDetectionRaycastLength,
                                                     physics::kPlatformMask, kProbeColor, true);
  if (!ground) ChangeDirection();
}

void SimpleWalk::ChangeDirection() {
  _direction = -_direction;
  engine::Vec3 scale = GetTransform().LocalScale();
  scale.x = -scale.x;
  GetTransform().SetLocalScale(scale);
}
