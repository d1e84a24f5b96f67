#pragma once

// How far the templates that move along a fixed path reach from where the level builder spawns
// them, taken from their tuned values: the map check tells a designer whose enemy or platform
// would run into a wall, and the level guide's ranges are these.

#include <optional>
#include <string_view>

namespace scenes {

/// The box a template's body sweeps, in tiles from the top-left corner of its object's tile,
/// x to the right and y up. `round`: only the disc inside the box (a swinging ball).
struct Reach {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  bool round = false;
};

/// The reach of template `templateName`, or nullopt for one without a fixed path (walkers turn
/// at walls, a falling platform falls, the rest stay where they are).
std::optional<Reach> ReachOf(std::string_view templateName);

}  // namespace scenes
