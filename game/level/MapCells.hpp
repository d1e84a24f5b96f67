#pragma once

// The map's cells that objects cover, as Tiled draws them: what the map check compares tiles,
// colliders and paths with.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tmx/Map.hpp"

namespace level {

/// A cell of the map as Tiled shows it: column to the right, row down, from the top-left tile.
struct MapCell {
  int column = 0;
  int row = 0;

  friend bool operator==(const MapCell&, const MapCell&) = default;
};

/// The cells whose centre lies inside `object` (rectangles, tile objects, ellipses and polygons;
/// rotation not counted) placed at the offsets of its layer, in row order. A point, a line or an
/// empty shape covers none.
std::vector<MapCell> CellsCovered(const tmx::Object& object, const tmx::PlacedLayer& layer, const tmx::Map& map);

/// A yes or no for each cell of a map; cells outside it are no.
class CellSet {
 public:
  CellSet(int width, int height) : _width(width), _height(height), _cells(std::size_t(width) * height) {}

  bool Has(int column, int row) const { return Inside(column, row) && _cells[Index(column, row)]; }
  void Add(int column, int row) {
    if (Inside(column, row)) _cells[Index(column, row)] = true;
  }
  /// Every cell that the colliders the builder makes of the object layers called `name` cover,
  /// wherever they sit: visible objects of visible layers, none of type "NoCollider".
  static CellSet Covered(const tmx::Map& map, std::string_view name);

 private:
  bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < _width && row < _height; }
  std::size_t Index(int column, int row) const { return std::size_t(row) * _width + column; }

  int _width;
  int _height;
  std::vector<bool> _cells;
};

}  // namespace level
