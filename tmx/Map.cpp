/*
 * Answers questions about a finished map: which tileset a tile id falls in, which layer bears a
 * name, and where nested layers end up. The tile lookup needs `tilesets` sorted by firstGid, while
 * both layer queries recurse through groups. Results point into the map's vectors, so changing
 * those vectors can leave them dangling.
 */
#include "tmx/Map.hpp"

#include <algorithm>

#include "tmx/detail/TilesetReader.hpp"

namespace tmx {
namespace {

const Layer* FindIn(const std::vector<Layer>& layers, std::string_view name) {
  for (const Layer& layer : layers) {
    if (layer.name == name) return &layer;
    if (const Layer* inner = FindIn(layer.layers, name)) return inner;
  }
  return nullptr;
}

void Place(const std::vector<Layer>& layers, const PlacedLayer& outer, std::vector<PlacedLayer>& out) {
  for (const Layer& layer : layers) {
    const PlacedLayer placed{&layer, outer.offsetX + layer.offsetX, outer.offsetY + layer.offsetY,
                             outer.visible && layer.visible};
    out.push_back(placed);
    Place(layer.layers, placed, out);
  }
}

}  // namespace

std::optional<GidLookup> Map::LookupGid(std::uint32_t gid) const {
  auto above = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                                [](std::uint32_t wanted, const Tileset& tileset) { return wanted < tileset.firstGid; });
  if (above == tilesets.begin()) return std::nullopt;
  // Step back to the last tileset starting at or below `gid`: with firstGids 1 and 101, gid 100
  // stops at the second, giving index 0.
  std::size_t index = static_cast<std::size_t>(above - tilesets.begin()) - 1;
  auto [low, high] = detail::GidRange(*this, index);
  if (gid < low || gid >= high) return std::nullopt;
  return GidLookup{&tilesets[index], static_cast<std::uint32_t>(gid - low)};
}

const Layer* Map::FindLayer(std::string_view name) const { return FindIn(layers, name); }

std::vector<PlacedLayer> Map::PlacedLayers() const {
  std::vector<PlacedLayer> placed;
  Place(layers, PlacedLayer{}, placed);
  return placed;
}

}  // namespace tmx
