#pragma once

// The second controller class: the same controller as WicketController under another name, for
// the components that recognise a body by carrying one (moving platforms that wait for the
// player, the crumbling block, the surface and button zones), switched on or not.

#include "game/physics/RaycastController.hpp"

using ControllerState = WicketControllerState;
using ControllerParameters = WicketControllerParameters;

/// Behaves exactly as WicketController, except that a fresh one has RayOffset 0.05. A body that
/// only needs to be recognised carries one switched off beside its WicketController, so that
/// one body is moved by one controller.
class CharacterController2D final : public RaycastController {
 public:
  CharacterController2D() : RaycastController(0.05f) {}
};
