#pragma once

// The player's pipes and its finish: "Down" at a pipe's marker slides the player down into the
// pipe and out in the other area (the bonus area, or back in the level), where the music, the
// background and the camera follow; the castle gate takes the player out of the level.
//
// One of CharacterBehavior's jobs, working on its PlayerBody (goThrough, canGoThrough,
// posXGoThrough, the built level's pipe ends).

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "game/player/HiddenObject.hpp"
#include "game/player/PlayerBody.hpp"

class PlayerPipes {
 public:
  PlayerPipes(engine::Component& self, PlayerBody& body) : _self(self), _body(body) {}

  /// At the marker of a pipe standing at `x`.
  void AtMarker(const HiddenObject& marker, float x);
  void LeftMarker() { _body.canGoThrough = false; }
  /// "Down": at a pipe marker, slides 10 units down over 2 s into the other area.
  void GoEnter();
  /// Moves the character from startPos to endPos over `time` seconds (at once for 0 or less),
  /// then into the other area.
  engine::Routine GoThroughIE(engine::Vec3 startPos, engine::Vec3 endPos, float time);
  /// The castle gate: the player's object is deactivated.
  void FinishLevel() { _self.Owner().SetActive(false); }

 private:
  /// Out of the pipe in the other area: the bonus area's fall point, or 5 above the level's
  /// marker; the level hears of it (playerChangedArea).
  void Fall();

  engine::Component& _self;
  PlayerBody& _body;
  HiddenObject::TYPE _hiddenType = HiddenObject::TYPE::ENTER;
  int _slidesUnderWay = 0;
};
