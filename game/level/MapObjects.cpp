#include "game/level/MapObjects.hpp"

#include <climits>
#include <cmath>
#include <optional>

#include "game/level/MapLegend.hpp"

namespace level {
namespace {

// A tile object's anchor is the corner below its picture: the point a hair above it lies in the
// tile the picture covers, wherever the corner falls on the grid.
constexpr double kAboveTheCorner = 1.0 / 1024.0;

struct Anchor {
  int tile;  // floor: the tile Tiled shows it in
  int pos;   // toward zero: the builder's
};

std::optional<Anchor> TilesOf(double pixels) {
  const double tiles = pixels / kTilePixels;
  if (!(tiles > INT_MIN && tiles < INT_MAX)) return std::nullopt;  // also refuses NaN
  return Anchor{static_cast<int>(std::floor(tiles)), static_cast<int>(std::trunc(tiles))};
}

}  // namespace

std::vector<TileObject> TileObjects(const tmx::Map& map, std::vector<std::string>* skipped) {
  const auto spawnsFrom = [](const tmx::Layer& layer) -> const LayerEntry* {
    const LayerEntry* entry = layer.kind == tmx::LayerKind::Object ? FindLayer(layer.name) : nullptr;
    return entry && entry->rule != LayerRule::Colliders ? entry : nullptr;
  };
  const std::vector<tmx::PlacedLayer> placedLayers = map.PlacedLayers();
  // Room for them all at once: a big level's list lives while everything is built from it.
  std::size_t count = 0;
  for (const tmx::PlacedLayer& placed : placedLayers) {
    if (spawnsFrom(*placed.layer)) count += placed.layer->objects.size();
  }
  std::vector<TileObject> objects;
  objects.reserve(count);
  for (const tmx::PlacedLayer& placed : placedLayers) {
    const tmx::Layer& layer = *placed.layer;
    const LayerEntry* entry = spawnsFrom(layer);
    if (!entry) continue;
    for (const tmx::Object& object : layer.objects) {
      const double lift = object.shape == tmx::ObjectShape::Tile ? kAboveTheCorner : 0.0;
      const auto x = TilesOf(object.x + placed.offsetX);
      const auto y = TilesOf(object.y + placed.offsetY - lift);
      if (x && y) {
        objects.push_back({entry, &layer, &object, {x->tile, y->tile}, x->pos, -y->pos});
      } else if (skipped) {
        skipped->push_back("line " + std::to_string(object.line) + ": object of layer \"" + layer.name +
                           "\" skipped: its position is past every tile");
      }
    }
  }
  return objects;
}

std::string TilesetImage(const tmx::Map& map) {
  std::string image;
  for (const tmx::Tileset& tileset : map.tilesets) {
    if (tileset.source.empty() && !tileset.image.source.empty()) image = tileset.image.source;
  }
  return image;
}

}  // namespace level
