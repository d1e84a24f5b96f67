#pragma once

#include <cstdint>

#include "engine/Component.hpp"

/// Marks a moving platform with its kind. The motion, and carrying whoever stands on it, are the
/// PathMovement's on the same object; nothing reads the kind.
class MovingPlatform final : public engine::Component {
 public:
  enum class Type : std::int32_t { Vertical = 0, horizontal = 1, zigzag = 2 };

  Type currentType = Type::Vertical;
};
