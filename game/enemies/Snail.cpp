/*
 * Runs a walker through three states: a stomp puts a walking snail to sleep, and a second stomp or
 * a touch sends the sleeping one dashing, while enough undisturbed sleep sets it walking again.
 * The states act on the body through SimpleWalk's speed, direction and ledge setting. Stomps are
 * found by rays each frame, touches by the trigger, and both may change the state. None of these
 * methods leads from dashing back to walking or sleep.
 */
#include "game/enemies/Snail.hpp"

#include "engine/Animator.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/enemies/EnemyRules.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/SimpleWalk.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"

// Its own parts are found at creation, so that a shell or a block that knocks it out before its
// first frame stops its walker too.
void Snail::OnCreate() {
  _boxCollider = Owner().GetComponent<engine::BoxCollider>();
  _animator = Owner().GetComponent<engine::Animator>();
  _simpleWalk = Owner().GetComponent<SimpleWalk>();
}

void Snail::OnStart() {
  CurrentHealth = InitialHealth;
  _initialColor = enemy_rules::RendererColor(Owner());
  if (_simpleWalk) _simpleWalk->Speed = normalSpeed;
  currentState = STATE::WALKING;
  sleepTimer = 0.0f;
  if (engine::GameObject* player = GetWorld().FindWithTag("Player")) _player = player->Id();
}

void Snail::OnPhysicsStep() {
  _velocity = enemy_rules::TrackVelocity(_lastPosition, engine::Vec2(GetTransform().Position()));
}

void Snail::OnFrame() {
  // Runs before the sleep test, so a snail stomped in this frame already counts this frame's time
  // as sleep.
  CastRaysAbove();
  if (currentState != STATE::SLEEPING) return;
  sleepTimer += GetWorld().GetTime().DeltaTime();
  if (sleepTimer >= sleepTimeHanle) {
    WakeUp();
    sleepTimer = 0.0f;
  }
}

void Snail::CastRaysAbove() {
  if (!enemy_rules::BounceStomper(GetWorld(), _boxCollider, NumberOfRays, PlayerMask, KnockbackForce)) return;
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterStomp();
  // A stomp on a dashing snail matches neither case: the player still bounces and the sound plays,
  // but the snail dashes on.
  if (currentState == STATE::SLEEPING) {
    Dash();
  } else if (currentState == STATE::WALKING) {
    Sleep();
  }
}

void Snail::Sleep() {
  currentState = STATE::SLEEPING;
  if (_simpleWalk) _simpleWalk->currentSpeed = 0.0f;
  HvAnimator::UpdateAnimatorBool(_animator, "Idle", true);
}

void Snail::WakeUp() {
  currentState = STATE::WALKING;
  if (_simpleWalk) _simpleWalk->currentSpeed = normalSpeed;
  HvAnimator::UpdateAnimatorBool(_animator, "Idle", false);
}

void Snail::Dash() {
  if (_simpleWalk) {
    // A dashing shell runs off ledges instead of turning back at them.
    _simpleWalk->AvoidFalling = false;
    _simpleWalk->currentSpeed = dashSpeed;
  }
  currentState = STATE::DASHING;
  if (_simpleWalk) {
    // Away from the player; without one, on the way it was going.
    if (const engine::GameObject* player = GetWorld().Resolve(_player)) {
      // A snail at x 5 with the player at x 3 gets 1 and dashes right; at equal x it also goes
      // right. The y of the direction has no effect on the walk.
      const bool playerOnTheLeft = GetTransform().Position().x >= player->GetTransform().Position().x;
      _simpleWalk->_direction = {playerOnTheLeft ? 1.0f : -1.0f, 1.0f};
    }
  }
}

void Snail::OnTriggerEnter(engine::Collider& other) {
  // Whatever enters the trigger restarts the sleep, not just the player.
  sleepTimer = 0.0f;
  engine::GameObject& touched = other.Owner();
  if (currentState == STATE::DASHING) {
    // Another snail is knocked out through its own Die(), and the contact ends there.
    if (auto* snail = touched.GetComponent<Snail>()) {
      snail->Die();
      return;
    }
    if (auto* enemy = touched.GetComponent<GiveDamageToPlayer>()) enemy->Die();
  }
  auto* player = touched.GetComponent<CharacterBehavior>();
  if (!player || player->hidenState || !touched.CompareTag("Player")) return;
  // The shield is tested before the sleep, so a shielded player knocks out even a sleeping snail,
  // while an unshielded one kicks it into a dash unharmed.
  if (player->hasShield) {
    Die();
  } else if (currentState == STATE::SLEEPING) {
    Dash();
  } else if (player->currentState != CharacterBehavior::STATE::NORMAL) {
    player->RevertToNormal();
  } else {
    enemy_rules::PushBackAndHurt(*player, _velocity, DamageToGive, Owner());
  }
}

void Snail::TakeDamage(std::int32_t damage, engine::GameObject* /*instigator*/) {
  CurrentHealth -= damage;
  // With 20 hit points, a hit of 10 leaves 10 and a flicker, and the next reaches 0 and knocks it
  // out.
  if (CurrentHealth <= 0) {
    Die();
  } else {
    StartRoutine(Flicker(_initialColor, enemy_rules::kHurtColor, enemy_rules::kHurtFlickerSpeed));
  }
}

engine::Routine Snail::Flicker(engine::Color initialColor, engine::Color flickerColor, float flickerSpeed) {
  // The false leaves the contacts between player and enemies as they are when the flicker ends.
  return enemy_rules::HurtFlicker(*this, initialColor, flickerColor, flickerSpeed, false);
}

void Snail::Die() {
  // Shells, shields and damage can all call this, also within one step; the guard keeps the hop
  // and the sound to one.
  if (_dead) return;
  _dead = true;
  if (auto* controller = Owner().GetComponent<WicketController>()) enemy_rules::TurnOverAndDrop(Owner(), *controller);
  if (_simpleWalk) _simpleWalk->SetEnabled(false);
  // The knocked-out body shows the same "Idle" look as a sleeping one.
  HvAnimator::UpdateAnimatorBool(_animator, "Idle", true);
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterKill();
}
