#pragma once

// The objects of a built map as the level builder reads them: those of the object layers the
// legend makes things from, at any depth among the groups, in document order, each at the
// whole tile it stands for, where Tiled shows it. The builder spawns from them; the map check
// reads them the same way and says what is skipped.

#include <string>
#include <vector>

#include "game/level/MapCells.hpp"
#include "tmx/Map.hpp"

namespace level {

struct LayerEntry;

/// Pixels to a tile. Every map counts 32 here, whatever its own tile size.
inline constexpr int kTilePixels = 32;

/// An object of a layer the legend knows and the tile it stands for: the one its anchor lies in,
/// with the offsets of its layer and groups. A rectangle's anchor is its top-left corner; a
/// tile object's (Tiled's "Insert Tile", every template of the kit) is its bottom-left corner,
/// its picture drawn above it, so it stands for the tile just above that corner. Positions with
/// fractions (what Tiled writes with snapping off) take the tile the anchor lies in.
struct TileObject {
  const LayerEntry* entry;
  const tmx::Layer* layer;
  const tmx::Object* object;
  MapCell tile;  ///< as Tiled shows it: column to the right, row down
  /// The builder's whole tiles, x to the right and y up from the map's top-left tile (rows below
  /// the top one are negative); truncated toward zero, so an anchor at x = -10 gives 0.
  int posX;
  int posY;
};

/// The objects of each object layer of `map` that the legend spawns from (not the collider
/// layers), in document order. An object whose position is no finite number, or past what a
/// tile number holds, is left out, with a line "line N: ..." in `skipped` when given.
std::vector<TileObject> TileObjects(const tmx::Map& map, std::vector<std::string>* skipped = nullptr);

/// The level's tileset picture, which gives its background: the image of the last tileset the
/// map file embeds, as the map writes it. Tilesets of other files (object pictures, templates'
/// tilesets) never count. Empty when there is none.
std::string TilesetImage(const tmx::Map& map);

}  // namespace level
