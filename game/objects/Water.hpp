#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

/// Water the player dives into: a splash on the way in and out, and on the way out one jump more
/// than it had on the way in and an upward push. Only the player (a CharacterBehavior driving a
/// WicketController) is affected; staying in the water does nothing.
class Water final : public engine::Component {
 public:
  /// Upward speed given on leaving, units per second (its magnitude is used).
  float WaterExitForce = 8.0f;
  /// The splash template, spawned at the player; empty for none.
  std::string WaterEntryEffect;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Splash(engine::Vec3 splashPosition);

 private:
  /// The jumps to give back on leaving: the last entry's count plus one.
  std::int32_t _numberOfJumpsSaved = 0;
};
