/*
 * Turns a trigger contact with the player into one outcome, picked by the player's state, and
 * holds the knock-out that other code can also ask for. Each physics step measures the enemy's
 * motion, which the push-back of a later touch uses. The animator and walker are looked up once,
 * at creation, and either may be missing.
 */
#include "game/enemies/GiveDamageToPlayer.hpp"

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/enemies/EnemyRules.hpp"
#include "game/enemies/FallDown.hpp"
#include "game/enemies/Health.hpp"
#include "game/enemies/SimpleWalk.hpp"
#include "game/enemies/Stompable.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"

void GiveDamageToPlayer::OnCreate() {
  _simpleWalk = Owner().GetComponent<SimpleWalk>();
  _animator = Owner().GetComponent<engine::Animator>();
}

void GiveDamageToPlayer::OnPhysicsStep() {
  _velocity = enemy_rules::TrackVelocity(_lastPosition, engine::Vec2(GetTransform().Position()));
}

void GiveDamageToPlayer::OnTriggerEnter(engine::Collider& other) {
  auto* player = other.Owner().GetComponent<CharacterBehavior>();
  if (!player || !other.Owner().CompareTag("Player")) return;
  // The order of these tests decides the outcome: a shield knocks the enemy out even if the player
  // is also hidden, and a powered-up player loses the power instead of hit points, in the air as
  // well as on the ground.
  if (player->hasShield) {
    Die();
    return;
  }
  if (player->hidenState) return;
  if (player->currentState != CharacterBehavior::STATE::NORMAL) {
    player->RevertToNormal();
    return;
  }
  const WicketController* controller = player->Controller();
  if (controller && !controller->State.IsGrounded() && !HurtsInTheAir) {
    // Falling onto an enemy that can be stomped hurts it, if the stomp rays were not first; an
    // enemy without hit points takes nothing. Other enemies let an airborne player be.
    if (Owner().GetComponent<Stompable>()) {
      // With 25 hit points the touch leaves 15 and a flicker; with 10 it kills.
      if (auto* health = Owner().GetComponent<Health>())
        health->TakeDamage(enemy_rules::kAirborneTouchDamage, &Owner());
    }
    return;
  }
  enemy_rules::PushBackAndHurt(*player, _velocity, DamageToGive, Owner());
}

void GiveDamageToPlayer::Die() {
  if (_knockedOut) return;
  _knockedOut = true;
  engine::GameObject& object = Owner();
  if (auto* controller = object.GetComponent<WicketController>()) enemy_rules::TurnOverAndDrop(object, *controller);
  if (_simpleWalk) _simpleWalk->SetEnabled(false);
  // Tested first because without a "Die" look there is nothing to show, so the object goes at
  // once.
  if (HvAnimator::HasParameterOfType(_animator, "Die", HvAnimator::ParameterType::Bool)) {
    _animator->SetBool("Die", true);
  } else {
    object.SetActive(false);
  }
  if (auto* fall = object.GetComponent<FallDown>()) fall->Fall();
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterKill();
}
