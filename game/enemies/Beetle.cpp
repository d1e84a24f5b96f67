/*
 * Checks each frame for a stomp and passes its effects on to the stomper, the enemy's Health and
 * the audio manager. The collider and Health are looked up once in OnStart, and Health may be
 * missing.
 */
#include "game/enemies/Beetle.hpp"

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/enemies/EnemyRules.hpp"
#include "game/enemies/Health.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/WicketController.hpp"

void Beetle::OnStart() {
  _boxCollider = Owner().GetComponent<engine::BoxCollider>();
  _health = Owner().GetComponent<Health>();
}

void Beetle::OnFrame() { CastRaysAbove(); }

void Beetle::CastRaysAbove() {
  WicketController* stomper =
      enemy_rules::BounceStomper(GetWorld(), _boxCollider, NumberOfRays, PlayerMask, KnockbackForce);
  if (!stomper) return;
  if (_health) {
    // With a force of 15, a boss whose x scale is 1 pushes with -15, and one mirrored to -1 with
    // 15.
    if (_health->isBoss) stomper->AddHorizontalForce(-KnockbackForce * GetTransform().LocalScale().x);
    _health->TakeDamage(DamagePerStomp, &Owner());
  }
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterStomp();
}
