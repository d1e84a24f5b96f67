#pragma once

/// What a walking body does when moving ground leaves it no room (RaycastController::Crush):
/// the player loses a heart, an enemy is knocked out. The controller calls the first component
/// of its object that implements this; a body without one is put away.
class Crushable {
 public:
  virtual ~Crushable() = default;
  virtual void Crushed() = 0;
};
