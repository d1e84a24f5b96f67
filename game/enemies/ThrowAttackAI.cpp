#include "game/enemies/ThrowAttackAI.hpp"

#include "engine/Animator.hpp"
#include "engine/World.hpp"
#include "game/menu/AudioManager.hpp"

void ThrowAttackAI::OnStart() {
  _nextShotInSeconds = FireRate;
  _animator = Owner().GetComponent<engine::Animator>();
}

void ThrowAttackAI::OnFrame() {
  _nextShotInSeconds -= GetWorld().GetTime().DeltaTime();
  if (_nextShotInSeconds > 0.0f) return;
  _nextShotInSeconds = FireRate;
  if (_animator) _animator->SetTrigger("Attack");
  const engine::GameObject* point = GetWorld().Resolve(spawnPoint);
  const engine::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
  if (!Projectile.empty()) GetWorld().Spawn(Projectile, at, GetTransform().Rotation());
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayEnemyShoot();
}
