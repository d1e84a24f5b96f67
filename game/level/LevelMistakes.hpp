#pragma once

// The mistakes that break a level although its map reads and builds: what the map check says
// beyond what the level builder skips. Each finding names the tile as Tiled shows it (column,
// row down) and the line of the map file it comes from.

#include <string>
#include <vector>

#include "game/level/MapObjects.hpp"
#include "tmx/Map.hpp"

namespace level {

struct MapFinding {
  bool error;        ///< the level cannot be finished (or not at all as drawn); else a warning
  std::string text;  ///< "line N: ..." without the file's name
};

/// Every mistake of `map`, whose objects the builder reads as `objects`, in a fixed order: the
/// player's start and the way to finish, objects outside the map, values that name nothing,
/// paths into walls, then the ground: tiles against colliders, gaps and traps.
std::vector<MapFinding> FindLevelMistakes(const tmx::Map& map, const std::vector<TileObject>& objects);

}  // namespace level
