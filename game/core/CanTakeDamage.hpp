#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

/// Anything that can be hurt: the player, enemies with health, snails. A damaging object looks
/// up the first component of the struck object that implements this and calls it; an object
/// without one is not hurt.
class CanTakeDamage {
 public:
  virtual ~CanTakeDamage() = default;
  virtual void TakeDamage(std::int32_t damage, engine::GameObject* instigator) = 0;
};
