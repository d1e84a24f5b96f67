#pragma once

#include "engine/Math.hpp"
#include "engine/Routine.hpp"

namespace engine {
class GameObject;
}

/// The small motions of a block and of what comes out of it. Each returns a routine for the
/// caller to start on a component of its own, so that the motion stops with the caller's object.
/// The target is held by its id: a target destroyed on the way ends the motion there.
class HvMoveObject final {
 public:
  HvMoveObject() = delete;

  /// Moves the target from `startPos` to `endPos` in `time` seconds of game time, one step per
  /// frame starting at once and the last one exactly on `endPos`, then switches on its first
  /// collider (a time of 0 or less arrives in the first step).
  static engine::Routine MoveObject(engine::GameObject& target, engine::Vec3 startPos, engine::Vec3 endPos, float time);
  /// From `startPos` to `endPos` and back, `time` seconds each way; no collider is touched.
  static engine::Routine BounceObject(engine::GameObject& target, engine::Vec3 startPos, engine::Vec3 endPos,
                                      float time);
};
