#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Routine.hpp"

/// The flag pole before the castle: when the player touches it the camera stops following and
/// the flag slides down the pole in a second. It does not end the level; the castle gate does.
class Finish final : public engine::Component {
 public:
  /// The flag that slides down; usually a child of the pole.
  engine::ObjectId flagObj;

  /// How far the flag slides, world units, and in how long, seconds.
  static constexpr float kFlagDrop = 9.0f;
  static constexpr float kFlagTime = 1.0f;

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  /// Moves the flag from startPos towards endPos over `time` seconds, one step a frame from the
  /// frame it starts in, and leaves it at endPos.
  engine::Routine MoveFlag(engine::Vec3 startPos, engine::Vec3 endPos, float time);

  // The flag's place at the foot of the pole. Fixed when first started, so that a second touch
  // never takes the flag further down than its pole.
  engine::Vec3 _flagFoot{0.0f};
  std::uint64_t _slide = 0;
};
