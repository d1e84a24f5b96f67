#pragma once

// The controller of every walking body: the player, the walking and jumping enemies, the
// walking mushroom. See RaycastController for how it moves and how to set it up.

#include "game/physics/RaycastController.hpp"

/// A fresh one has RayOffset 0.
class WicketController final : public RaycastController {
 public:
  WicketController() : RaycastController(0.0f) {}
};
