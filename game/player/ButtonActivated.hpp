#pragma once

#include "engine/Component.hpp"

/// A zone the player works by pressing "Jump" while standing in it. The game's own levels have
/// none; a zone kind derives from this and says what the press does.
class ButtonActivated : public engine::Component {
 public:
  /// The player pressed "Jump" inside the zone.
  virtual void TriggerButtonAction() = 0;
};
