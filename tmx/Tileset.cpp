/*
 * Finds a tile's extra data by binary search, so `tiles` must stay sorted; an id without an entry
 * gives nullptr.
 */
#include "tmx/Tileset.hpp"

#include <algorithm>

namespace tmx {

const TilesetTile* Tileset::FindTile(std::uint32_t id) const {
  auto found = std::lower_bound(tiles.begin(), tiles.end(), id,
                                [](const TilesetTile& tile, std::uint32_t wanted) { return tile.id < wanted; });
  return found != tiles.end() && found->id == id ? &*found : nullptr;
}

}  // namespace tmx
