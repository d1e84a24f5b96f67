/*
 * Each frame hands the controller a horizontal force made from Speed and the sign of _direction,
 * then lets the wall and ledge checks turn that direction, which the force picks up a frame later.
 * The physics step only removes upward speed.
 */
#include "game/objects/Mushroom.hpp"

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/objects/Pickup.hpp"
#include "game/physics/WalkerRules.hpp"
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
  // Runs after the wall check, so the ledge is probed on the side the mushroom faces after any
  // turn just made.
  if (AvoidFalling) CheckForHoles();
  if (_animator) UpdateAnimator();
}

void Mushroom::OnPhysicsStep() {
  // Both conditions matter: upward speed in the air is kept, and so is downward speed on the
  // ground.
  if (_controller && _controller->State.IsGrounded() && _controller->Speed().y > 0.0f) {
    _controller->SetVerticalForce(0.0f);
  }
}

void Mushroom::CheckForWalls() {
  if (walker_rules::AtWall(_controller, _direction.x)) ChangeDirection();
}

void Mushroom::CheckForHoles() {
  if (walker_rules::AtLedge(*this, Owner().GetComponent<engine::BoxCollider>(), _direction.x, HoleDetectionOffset,
                            HoleDetectionRaycastLength)) {
    ChangeDirection();
  }
}

void Mushroom::ChangeDirection() { walker_rules::TurnRound(GetTransform(), _direction); }

void Mushroom::UpdateAnimator() { walker_rules::ShowSpeed(_animator, _controller); }

void Mushroom::OnTriggerEnter(engine::Collider& other) {
  CollectPickup(
      *this, other, [](CharacterBehavior& player) { player.GetMushRoom(); }, &AudioManager::PlayHitMushRoom);
}
