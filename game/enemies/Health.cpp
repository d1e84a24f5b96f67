#include "game/enemies/Health.hpp"

#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Collider.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Renderer.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/enemies/EnemyRules.hpp"
#include "game/enemies/FallDown.hpp"

namespace {

constexpr double kVanishSeconds = 2.0;

// The engine's parts of an object, which a death leaves alone: only the game's own scripts stop.
bool IsEnginePart(const engine::Component& c) {
  return dynamic_cast<const engine::Collider*>(&c) || dynamic_cast<const engine::Renderer*>(&c) ||
         dynamic_cast<const engine::Animator*>(&c) || dynamic_cast<const engine::AudioSource*>(&c) ||
         dynamic_cast<const engine::Rigidbody*>(&c) || dynamic_cast<const engine::ParticleEffect*>(&c);
}

}  // namespace

void Health::OnEnable() {
  _currentHealth = InitialHealth;
  _dead = false;
}

void Health::OnStart() {
  _currentHealth = InitialHealth;
  _initialColor = enemy_rules::RendererColor(Owner());
  _animator = Owner().GetComponent<engine::Animator>();
}

void Health::TakeDamage(std::int32_t damage, engine::GameObject* /*instigator*/) {
  // Two hits in one step (two fireballs, a stomp and a touch) reach a body whose collider goes
  // only at the end of the frame: the first death is the only one.
  if (_dead) return;
  _currentHealth -= damage;
  if (_currentHealth <= 0) {
    DestroyObject();
  } else {
    StartRoutine(Flicker(_initialColor, enemy_rules::kHurtColor, enemy_rules::kHurtFlickerSpeed));
  }
}

engine::Routine Health::Flicker(engine::Color initialColor, engine::Color flickerColor, float flickerSpeed) {
  return enemy_rules::HurtFlicker(*this, initialColor, flickerColor, flickerSpeed, true);
}

void Health::DestroyObject() {
  _dead = true;
  engine::GameObject& object = Owner();
  for (engine::Component* c : object.GetComponents<engine::Component>()) {
    if (!IsEnginePart(*c) && !dynamic_cast<const FallDown*>(c)) c->SetEnabled(false);
  }
  if (object.FindChild("Net")) {
    if (engine::GameObject* first = object.FirstChild()) first->SetActive(false);
  }
  if (auto* collider = object.GetComponent<engine::Collider>()) GetWorld().DestroyComponent(*collider);
  HvAnimator::UpdateAnimatorBool(_animator, "Die", true);
  if (auto* fall = object.GetComponent<FallDown>()) {
    fall->Fall();
  } else {
    StartRoutine(DeactivateLater());
  }
  GameManager* registry = GameManager::Of(GetWorld());
  if (isBoss && registry) registry->events.levelCleared.Raise();
}

engine::Routine Health::DeactivateLater() {
  co_await engine::WaitSeconds{kVanishSeconds};
  Owner().SetActive(false);
}
