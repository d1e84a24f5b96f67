#include "game/level/MapObjects.hpp"

#include <climits>
#include <cmath>
#include <optional>

#include "game/level/MapLegend.hpp"

namespace level {
namespace {

std::optional<int> WholePixels(double pixels) {
  if (!(pixels >= INT_MIN && pixels <= INT_MAX) || pixels != std::trunc(pixels)) return std::nullopt;
  return static_cast<int>(pixels);
}

}  // namespace

int TileOf(int pixels) { return pixels / 32; }

std::vector<TileObject> TileObjects(const tmx::Map& map, std::vector<std::string>* skipped) {
  std::vector<TileObject> objects;
  for (const tmx::Layer& layer : map.layers) {
    const LayerEntry* entry = layer.kind == tmx::LayerKind::Object ? FindLayer(layer.name) : nullptr;
    if (!entry || entry->rule == LayerRule::Colliders) continue;
    for (const tmx::Object& object : layer.objects) {
      const auto x = WholePixels(object.x);
      const auto y = WholePixels(object.y);
      if (x && y) {
        objects.push_back({entry, &layer, &object, TileOf(*x), -TileOf(*y)});
      } else if (skipped) {
        skipped->push_back("line " + std::to_string(object.line) + ": object of layer \"" + layer.name +
                           "\" skipped: 'x' and 'y' must be whole numbers");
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
