#pragma once

// The player's forms and its shield: the mushroom's big form, the flower's fire form and the
// small one, each taken at once and shown a second later after a pale flicker, and the star's
// shield, twenty seconds of red flicker in which damage sources are defeated instead.
//
// One of CharacterBehavior's jobs, working on its PlayerBody (currentState, hidenState,
// hasShield) and its look.

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "game/player/PlayerBody.hpp"

class PlayerForms {
 public:
  using STATE = PlayerBody::STATE;

  PlayerForms(engine::Component& self, PlayerBody& body) : _self(self), _body(body) {}

  /// The star: shield for 20 s, red flicker.
  void GetShield();
  /// `form` now; the look follows after 1 s of flicker, while damage sources leave the player
  /// alone (hidenState). Without a look the form changes alone.
  void ChangeForm(STATE form);

 private:
  engine::Routine StopShield();
  /// Shows the form's look after the change's second.
  engine::Routine ChangeLook(bool flower, bool mushroom);

  engine::Component& _self;
  PlayerBody& _body;
};
