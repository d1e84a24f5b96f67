#pragma once

// The hit points of an ordinary enemy, with its hurt flicker and its death. Fireballs and
// stomps reach it through CanTakeDamage; at 0 hit points the enemy stops every script but its
// FallDown, loses its collider, shows its "Die" look, and either falls out of the level (with a
// FallDown) or vanishes 2 s later. A boss's death clears the level.

#include <cstdint>
#include <string>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "game/core/CanTakeDamage.hpp"

namespace engine {
class Animator;
}

class Health : public engine::Component, public CanTakeDamage {
 public:
  /// Hit points at the start and whenever the component is enabled again.
  std::int32_t InitialHealth = 0;
  /// Settings of the template that the game does not use (yet): points and effects of a hit and
  /// of the death.
  std::int32_t PointsWhenDestroyed = 0;
  std::string HurtEffect;
  std::string DestroyEffect;
  /// Killing this enemy clears the level.
  bool isBoss = false;

  /// Hit points left.
  std::int32_t CurrentHealth() const { return _currentHealth; }
  /// True from the death on (until the component is enabled again).
  bool IsDead() const { return _dead; }

  void OnEnable() override;
  void OnStart() override;

  /// Takes `damage` off the hit points; at 0 or below the enemy dies, otherwise it flickers red.
  /// A dead enemy takes no more damage. The instigator is not used.
  void TakeDamage(std::int32_t damage, engine::GameObject* instigator) override;
  /// Alternates the renderer's colour between the two, ten times, phases of `flickerSpeed`
  /// seconds, then ends showing `initialColor` and lets the player meet enemies again (also
  /// without a renderer).
  virtual engine::Routine Flicker(engine::Color initialColor, engine::Color flickerColor, float flickerSpeed);
  /// The death, in this order: every component of the game's own but FallDown switched off, a
  /// "Net" child's first child hidden, the first collider removed, "Die" on, the fall (or the
  /// object deactivated 2 s later), and for a boss the level clear.
  virtual void DestroyObject();

 private:
  engine::Routine DeactivateLater();

  std::int32_t _currentHealth = 0;
  engine::Color _initialColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Animator* _animator = nullptr;
  bool _dead = false;
};
