/*
 * Counts down between throws and, each time the count runs out, spawns the projectile template,
 * flipped when the thrower no longer faces the way it did at its start.
 */
#include "game/enemies/ThrowAttackAI.hpp"

#include "engine/Animator.hpp"
#include "engine/World.hpp"
#include "game/menu/AudioManager.hpp"

void ThrowAttackAI::OnStart() {
  _nextShotInSeconds = FireRate;
  _animator = Owner().GetComponent<engine::Animator>();
  _startFacing = Facing();
}

float ThrowAttackAI::Facing() const { return GetTransform().LossyScale().x < 0.0f ? -1.0f : 1.0f; }

void ThrowAttackAI::OnFrame() {
  _nextShotInSeconds -= GetWorld().GetTime().DeltaTime();
  if (_nextShotInSeconds > 0.0f) return;
  // Restarts from the full FireRate, dropping what the frame overshot, so one long frame gives a
  // single throw and not several.
  _nextShotInSeconds = FireRate;
  if (_animator) _animator->SetTrigger("Attack");
  const engine::GameObject* point = GetWorld().Resolve(spawnPoint);
  const engine::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
  engine::GameObject* shot = Projectile.empty() ? nullptr : GetWorld().Spawn(Projectile, at, GetTransform().Rotation());
  // Compared with the facing at the start, not with +1: a thrower placed mirrored throws its
  // template unflipped until it turns.
  if (shot && Facing() != _startFacing) {
    engine::Transform& t = shot->GetTransform();
    const engine::Vec3 scale = t.LocalScale();
    t.SetLocalScale({-scale.x, scale.y, scale.z});
  }
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayEnemyShoot();
}
