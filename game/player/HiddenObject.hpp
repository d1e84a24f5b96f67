#pragma once

#include <cstdint>

#include "engine/Component.hpp"

/// A pipe marker: the mouth of a pipe into the bonus area (ENTER) or out of it (EXIT). It has
/// no behaviour of its own; the player finds it through its trigger contacts.
class HiddenObject final : public engine::Component {
 public:
  enum class TYPE : std::int32_t { ENTER = 0, EXIT = 1 };
  TYPE currentType = TYPE::ENTER;
};
