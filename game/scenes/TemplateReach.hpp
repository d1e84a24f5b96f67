#pragma once

// How far the templates that move along a fixed path reach from where the level builder spawns
// them, taken from their tuned values: the map check tells a designer whose enemy or platform
// would run into a wall, and the map guide's tables give these ranges.

#include <optional>
#include <string_view>

namespace scenes {

/// A box in tiles from the top-left corner of an object's tile, x to the right and y up.
struct TileBox {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
};

/// Where a template's body goes: the box it sweeps along its whole path (`round`: only the disc
/// inside it, a swinging ball) and its box where it is spawned; the sweep beyond the start is
/// how far it runs each way. A body may be a little smaller than its boxes (every enemy's is
/// taken as the middle 0.8 of its tile), never larger.
struct Reach {
  TileBox swept;
  TileBox start;
  bool round = false;
};

/// The reach of template `templateName`, or nullopt for one without a fixed path (walkers turn
/// at walls, a falling platform falls, the rest stay where they are).
std::optional<Reach> ReachOf(std::string_view templateName);

}  // namespace scenes
