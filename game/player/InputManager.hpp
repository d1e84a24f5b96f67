#pragma once

// The level scene's one input component: every frame it reads the virtual input (axes
// "Horizontal" and "Vertical", buttons "Jump", "Run", "Down" and "Fire", fed by the on-screen
// controls, the keyboard, game controllers or an input script) and turns it into the player
// character's movement requests (PlayerRequests, which the character implements: the first
// component of the player's object that does takes them). Raw axis values go through: the dead
// zones and the crouch and look-up thresholds are the character's.

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

class CharacterBehavior;

class InputManager final : public engine::Component {
 public:
  /// Cleared at creation; nothing else uses it.
  bool InDialogueZone = false;
  /// The player found at creation (the object tagged "Player").
  engine::Ref<CharacterBehavior> Player;

  /// Finds the player and makes it the driven one.
  void OnCreate() override;
  /// Reads the input and makes the player's requests; nothing without a player. While the level
  /// intro covers the level the player gets no requests but to stand still. A button-activated
  /// zone the living player stands in takes "Jump" instead.
  void OnFrame() override;

 private:
  /// The driven player, taken from Player when none is driven (or it is gone).
  CharacterBehavior* DrivenPlayer();

  engine::Ref<CharacterBehavior> _player;
};
