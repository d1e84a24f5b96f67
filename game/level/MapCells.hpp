#pragma once

// The map's cells that objects cover, as Tiled draws them: what the map check compares tiles,
// colliders and paths with.

#include <cstdint>
#include <optional>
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

/// Cells from (c0, r0) to (c1, r1), both included; none when c0 > c1 or r0 > r1.
struct CellBox {
  int c0 = 0, r0 = 0, c1 = -1, r1 = -1;

  bool Empty() const { return c0 > c1 || r0 > r1; }
};

/// For a rectangle or tile object, the cells of the map whose centre lies inside its box;
/// nullopt for other shapes.
std::optional<CellBox> BoxCells(const tmx::Object& object, const tmx::PlacedLayer& layer, const tmx::Map& map);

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
    _rowSums.clear();
  }
  /// How many of the cells of `box` are in the set, in time linear in its height.
  int CountIn(const CellBox& box) const;
  /// The first cell of `box`, row by row, that is not in the set; nullopt when all are.
  std::optional<MapCell> FirstMissingIn(const CellBox& box) const;

  /// Every cell that the colliders the builder makes of the object layers called `name` cover,
  /// wherever they sit: visible objects of visible layers, none of type "NoCollider".
  static CellSet Covered(const tmx::Map& map, std::string_view name);

 private:
  bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < _width && row < _height; }
  std::size_t Index(int column, int row) const { return std::size_t(row) * _width + column; }

  // Whole rows and boxes are answered from the cells in each row before each column.
  void Sum() const;

  int _width;
  int _height;
  std::vector<bool> _cells;
  mutable std::vector<int> _rowSums;  // (width + 1) per row; empty until asked

};

}  // namespace level
