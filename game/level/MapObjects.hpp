#pragma once

// The objects of a built map as the level builder reads them: those of the top-level object
// layers the legend makes things from, in document order, each at the whole tile it stands
// for. The builder spawns from them; the map check reads them the same way and says what is
// skipped.

#include <string>
#include <vector>

#include "tmx/Map.hpp"

namespace level {

struct LayerEntry;

/// Whole tiles of a pixel coordinate: truncated toward zero, so -10 gives 0. Every map counts
/// 32 pixels to a tile here, whatever its own tile size.
int TileOf(int pixels);

/// An object of a layer the legend knows, on the tile (posX, posY): x to the right and y up
/// from the map's top-left tile, so rows below the top one are negative.
struct TileObject {
  const LayerEntry* entry;
  const tmx::Layer* layer;
  const tmx::Object* object;
  int posX;
  int posY;
};

/// The objects of each top-level object layer of `map` that the legend spawns from (not the
/// collider layers), in document order. An object whose x or y is no whole number of pixels
/// is left out, with a line "line N: ..." in `skipped` when given.
std::vector<TileObject> TileObjects(const tmx::Map& map, std::vector<std::string>* skipped = nullptr);

/// The level's tileset picture, which gives its background: the image of the last tileset the
/// map file embeds, as the map writes it. Tilesets of other files (object pictures, templates'
/// tilesets) never count. Empty when there is none.
std::string TilesetImage(const tmx::Map& map);

}  // namespace level
