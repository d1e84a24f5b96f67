#pragma once

#include "engine/Component.hpp"

/// Moves the player's respawn point to itself at every touch of the player: the checkpoint
/// touched last wins, also one behind an earlier one. Its animator, if any (on its object or
/// below), gets the bool "Reached" at the first touch.
class CheckPoint final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
