/*
 * Fires projectiles in two ways that share one timer: repeated ShootStart calls fire at intervals,
 * ShootOnce fires at once with a sound. Both spawn the shot at the muzzle object and hand it its
 * thrower, direction and speed.
 */
#include "game/player/CharacterShoot.hpp"

#include "engine/Animator.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/Bullet.hpp"

void CharacterShoot::OnStart() {
  _controller = Owner().GetComponent<WicketController>();
  _animator = Owner().GetComponentInChildren<engine::Animator>(true);
}

void CharacterShoot::ShootStart() {
  // Time adds up only in calls: with FireRate 0.25 and steps of 0.1, the third call fires.
  _fireTimer += GetWorld().GetTime().DeltaTime();
  if (_fireTimer > FireRate) {
    FireProjectile();
    _fireTimer = 0.0f;
  }
}

void CharacterShoot::ShootOnce() {
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayCharacterShoot();
  FireProjectile();
  _fireTimer = 0.0f;
}

void CharacterShoot::FireProjectile() {
  const engine::GameObject* muzzle = GetWorld().Resolve(shootPosition);
  if (!muzzle || _bullet.empty()) return;
  // The sign of the x scale is the facing; the size of the scale does not matter.
  const engine::Vec2 direction(GetTransform().LocalScale().x > 0.0f ? 1.0f : -1.0f, 0.0f);
  engine::GameObject* shot = GetWorld().Spawn(_bullet, muzzle->GetTransform().Position(), GetTransform().Rotation());
  if (!shot) return;
  if (auto* bullet = shot->GetComponent<Bullet>()) {
    bullet->Initialize(Owner(), direction, _controller ? _controller->Speed() : engine::Vec2(0.0f));
  }
  // Reached only when a shot was spawned, so a failed one shows no throw.
  HvAnimator::SetAnimatorTrigger(_animator, "Throw");
}
