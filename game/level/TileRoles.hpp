#pragma once

// What a tile drawn in a level's ground layer stands for, by the rule the level guide gives:
// the game's own tilesets by their shared layout, any other tileset by the type Tiled gives
// its tiles. The map check holds the map's colliders to it.

#include <cstdint>
#include <string_view>

#include "tmx/Map.hpp"

namespace level {

enum class TileRole : std::uint8_t {
  Unknown,     ///< a tileset of the designer's own whose tile has no type: not checked
  Decoration,  ///< drawn only; the player passes in front of it
  Solid,       ///< ground, walls, pipes, bridges: needs a "physics" box under it
  Deadly,      ///< spikes and liquids: needs a "trap" area on it
  Slope,       ///< the surface of a slope: ground under its slanted line only, which the slope's
               ///< "physics" polygon may or may not reach at the tile's middle
};

/// The tile layer whose tiles are held to their roles: the one drawn in front of the bodies.
inline constexpr std::string_view kGroundLayer = "Front";

/// The tilesets the game's art provides (their image files), each with its background style.
inline constexpr std::string_view kGameTilesets[] = {"Tileset_1.png", "Tileset_2.png", "Tileset_3.png",
                                                     "Tileset_5.png"};

/// The role of local tile `id` of a tileset in the game's layout (assets/art/tiles/layout.art).
TileRole GameTileRole(std::uint32_t id);

/// The role of the tile `gid` (flags masked off) of `map`: by the layout for a game tileset, by
/// the tile's type ("solid", "deadly", "decoration") for any other; Unknown for no tile.
TileRole RoleOf(const tmx::Map& map, std::uint32_t gid);

}  // namespace level
