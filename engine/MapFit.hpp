#pragma once

// The map builder keeps map numbers in narrower types than the reader (world units as floats,
// sprite rectangles as ints). Before anything is built, whatever would not fit is taken out of
// the map, each with one line saying what and why, so that a far-off object never reaches the
// physics as infinity and a huge tileset never wraps a sprite's pixel position.

#include <string>
#include <vector>

#include "tmx/Map.hpp"

namespace engine {

/// Farthest a built position, size or outline point may lie from the origin, in world units
/// (tiles): ten times the widest map the reader accepts, and still where floats are precise
/// to a few hundredths of a tile.
inline constexpr double kMaxMapWorldUnits = 1.0e6;

/// Removes from `map` what the builder cannot hold, and returns one line per removal:
/// - a layer whose offset lies beyond kMaxMapWorldUnits or whose opacity is not within 0..1
///   (with everything inside it);
/// - an object whose position, size, outline point or rotation does not fit (no collider);
/// - the tiles of a tileset whose used tiles lie past the pixel positions a sprite's int can
///   address (64-bit arithmetic), so those cells are left empty.
std::vector<std::string> DropWhatDoesNotFit(tmx::Map& map);

}  // namespace engine
