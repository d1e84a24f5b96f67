/*
 * Steers a body by giving its controller a signed speed, currentSpeed times the x of _direction,
 * and flipping that direction at obstacles. Each frame applies the speed first and looks for walls
 * and ledges after, so a turn shows in the motion from the next frame on. The probing and turning
 * rules themselves are in walker_rules.
 */
#include "game/enemies/SimpleWalk.hpp"

#include <cmath>

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/physics/WalkerRules.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CameraController.hpp"

void SimpleWalk::OnCreate() {
  _controller = Owner().GetComponent<WicketController>();
  _boxCollider = Owner().GetComponent<engine::BoxCollider>();
  _direction = GoesRightInitially ? engine::Vec2(1.0f, 0.0f) : engine::Vec2(-1.0f, 0.0f);
  _animator = Owner().GetComponent<engine::Animator>();
  if (waitingPlayer) {
    if (engine::GameObject* player = GetWorld().FindWithTag("Player")) target = player->Id();
  }
  // A copy: a later change of Speed alone does not alter the pace unless waitingPlayer is set.
  currentSpeed = Speed;
}

void SimpleWalk::OnFrame() {
  if (_controller) _controller->SetHorizontalForce(currentSpeed * _direction.x);
  CheckForWalls();
  if (AvoidFalling) CheckForHoles();
  if (_animator) UpdateAnimator();
  if (waitingPlayer) {
    const engine::GameObject* player = GetWorld().Resolve(target);
    const CameraController* camera = GameManager::Entry(GetWorld(), &GameManager::_camera);
    const bool near =
        player && camera &&
        std::abs(player->GetTransform().Position().x - GetTransform().Position().x) < camera->CameraBounds.Size().x;
    // Rewritten each frame while waitingPlayer is set, replacing a currentSpeed given from
    // outside. With bounds 20 wide, a player 19 away sets it walking and one exactly 20 away stops
    // it; a missing player or camera stops it too.
    currentSpeed = near ? Speed : 0.0f;
  }
}

void SimpleWalk::UpdateAnimator() { walker_rules::ShowSpeed(_animator, _controller); }

void SimpleWalk::CheckForWalls() {
  if (walker_rules::AtWall(_controller, _direction.x)) ChangeDirection();
}

void SimpleWalk::CheckForHoles() {
  // The collider is resolved at each probe because it can be removed during the enemy's life.
  if (walker_rules::AtLedge(*this, GetWorld().Resolve(_boxCollider), _direction.x, HoleDetectionOffset,
                            HoleDetectionRaycastLength)) {
    ChangeDirection();
  }
}

void SimpleWalk::ChangeDirection() { walker_rules::TurnRound(GetTransform(), _direction); }
