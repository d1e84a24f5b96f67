#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "engine/Sprite.hpp"

/// A block that crumbles once a walking body touches it: it cracks, cracks further and is gone,
/// one stage every TimeToBreak() seconds from the touch, and never comes back in that level.
/// Bodies are recognised by the CharacterController2D they carry (switched on or not).
///
/// Shows its stages through the first SpriteRenderer on its object or below it.
class StandBlock final : public engine::Component {
 public:
  /// The looks: 0 intact, 1 and 2 the cracking stages. Fewer than three leave the missing
  /// stages showing the previous look.
  std::vector<engine::Sprite> frame;

  /// Seconds per stage.
  float TimeToBreak() const { return _timeToBreak; }
  void SetTimeToBreak(float seconds) { _timeToBreak = seconds; }

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  /// Every qualifying touch starts one; the first to end removes the block, and the look
  /// follows the one furthest on.
  engine::Routine Break();
  void Show(std::size_t stage);

  float _timeToBreak = 0.0f;
  /// The latest stage shown.
  std::size_t _stage = 0;
};
