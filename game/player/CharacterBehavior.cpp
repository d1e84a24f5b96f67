/*
 * Passes the engine's callbacks on to the four jobs, which work on the fields this object inherits
 * from PlayerBody. Creation finds the controller, without which neither the frame nor the physics
 * step does anything; the start finds the animator before the motion job starts.
 */
#include "game/player/CharacterBehavior.hpp"

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/physics/ControllerPhysicsVolume2D.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

// _life takes _motion, so _motion has to stay declared before it: members are built in the order
// of their declaration, not of this list.
CharacterBehavior::CharacterBehavior()
    : _motion(*this, *this), _forms(*this, *this), _life(*this, *this, _motion), _pipes(*this, *this) {}

void CharacterBehavior::OnCreate() {
  BehaviorState = CharacterBehaviorState{};
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.levelBuilt.Listen(*this, &CharacterBehavior::KeepLevel);
  }
  controller = Owner().GetComponent<WicketController>();
  Health = BehaviorParameters().MaxHealth;
  goThrough = canGoThrough = false;
  OneWayPlatformsJumpCollisionOffDuration = 0.3f;
  MovingPlatformsJumpCollisionOffDuration = 0.05f;
}

void CharacterBehavior::OnStart() {
  animator = Owner().GetComponentInChildren<engine::Animator>(true);
  _motion.Start();
}

void CharacterBehavior::OnFrame() {
  // Travel through a pipe pauses only these decisions; OnPhysicsStep does not test goThrough.
  if (goThrough || !controller) return;
  _motion.Frame();
}

void CharacterBehavior::OnPhysicsStep() {
  if (controller) _motion.PhysicsStep();
}

void CharacterBehavior::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.Owner();
  const engine::Transform* parent = object.GetTransform().Parent();
  // It is the parent's name that counts, not the touched object's own. The three tests here are
  // independent, so one contact can pass more than one.
  if (parent && parent->Owner().Name() == "trap") _life.Die();
  if (const auto* marker = object.GetComponent<HiddenObject>()) {
    _pipes.AtMarker(*marker, object.GetTransform().Position().x);
  }
  if (auto* volume = object.GetComponent<ControllerPhysicsVolume2D>()) _motion.EnterVolume(*volume);
}

void CharacterBehavior::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& object = other.Owner();
  // A barrier the player has passed becomes ground for rays.
  if (object.CompareTag("EnemyObstacle")) object.SetLayer(physics::kPlatforms);
  if (object.GetComponent<HiddenObject>()) _pipes.LeftMarker();
  if (object.GetComponent<ControllerPhysicsVolume2D>()) _motion.LeaveVolume();
}

void CharacterBehavior::Disable() {
  SetEnabled(false);
  // The controller is a component of its own and would keep stepping the body if only this one
  // were switched off.
  if (controller) controller->SetEnabled(false);
  Owner().SetComponentsEnabled<engine::BoxCollider>(false);
}
