#include "game/player/PlayerLife.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvImage.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/PlayerMotion.hpp"

namespace {

constexpr double kHitContactsOffSeconds = 0.5;
constexpr float kHitFlickerSpeed = 0.05f;
// The death pops the body up at this speed before it falls through the level.
constexpr engine::Vec2 kDeathPop{0.0f, 20.0f};

}  // namespace

void PlayerLife::TakeDamage(std::int32_t damage) {
  SpawnEffect(_self, _body.HurtEffect, _self.GetTransform().Position());
  SetEnemyContacts(false);
  _self.StartRoutine(ResetLayerCollision(static_cast<float>(kHitContactsOffSeconds)));
  if (auto* renderer = _self.Owner().GetComponentInChildren<engine::SpriteRenderer>()) {
    _self.StartRoutine(
        HvImage::Flicker(*renderer, kRedFlicker, kHitFlickerSpeed, static_cast<float>(kHitContactsOffSeconds)));
  }
  _body.Health -= damage;
  if (_body.Health <= 0) Die();
}

void PlayerLife::Die() {
  if (GameManager* registry = GameManager::Of(_self.GetWorld())) registry->events.playerDied.Raise();
}

engine::Routine PlayerLife::ResetLayerCollision(float delay) {
  co_await engine::WaitSeconds{delay};
  SetEnemyContacts(true);
}

void PlayerLife::SetEnemyContacts(bool on) {
  engine::Physics& physics = _self.GetWorld().GetPhysics();
  physics.IgnoreLayerCollision(physics::kPlayer, physics::kEnemies, !on);
  physics.IgnoreLayerCollision(physics::kPlayer, physics::kEnemyHazards, !on);
}

void PlayerLife::GiveHealth(std::int32_t health) {
  _body.Health = std::min(_body.Health + health, _motion.Parameters().MaxHealth);
}

void PlayerLife::Kill() {
  WicketController* controller = _body.controller;
  if (AudioManager* audio = AudioManager::Instance(_self.GetWorld())) audio->PlayOutOfTime();
  if (controller) controller->CollisionsOff();
  _self.Owner().SetComponentsEnabled<engine::BoxCollider>(false);
  CharacterBehaviorState& s = _body.BehaviorState;
  s.IsDead = true;
  s.EndCling();
  _body.Health = 0;
  if (controller) controller->ResetParameters();
  _motion.ResetParameters();
  if (controller) {
    // A death on a wall ends the cling: its slowed fall would swallow the pop (the frame work
    // that ends a cling does not run while dead).
    controller->SlowFall(0.0f);
    controller->SetForce(kDeathPop);
  }
  s.Diving = false;
  HvAnimator::UpdateAnimatorBool(_body.animator, "Die", true);

  // Barriers stop holding anyone while the player is dead.
  if (!_body.level || _body.level->firstEnemyObstacle.x <= 0.0f) return;
  for (engine::GameObject* barrier : _self.GetWorld().FindAllWithTag("EnemyObstacle")) {
    barrier->SetLayer(physics::kDefault);
  }
}

void PlayerLife::RespawnAt(engine::Vec3 spawnPoint) {
  if (!_motion.IsFacingRight()) _motion.Flip();
  WicketController* controller = _body.controller;
  _body.BehaviorState.IsDead = false;
  _self.Owner().SetComponentsEnabled<engine::BoxCollider>(true);
  if (controller) {
    controller->CollisionsOn();
    // The fall through the level left the body at its top speed; it arrives at rest.
    controller->SetForce({0.0f, 0.0f});
  }
  _self.GetTransform().SetPosition(spawnPoint);
  _body.Health = _motion.Parameters().MaxHealth;
  HvAnimator::UpdateAnimatorBool(_body.animator, "Die", false);
}
