#pragma once

#include <array>
#include <string>

#include "tools/assetgen/Image.hpp"
#include "tools/assetgen/Palette.hpp"

namespace assetgen {

/// A colour substitution on palette keys; keys not mentioned stay.
struct Remap {
  std::array<char, 256> to{};
  Remap();
  char operator()(char key) const { return to[static_cast<unsigned char>(key)]; }
  void Set(char from, char into) { to[static_cast<unsigned char>(from)] = into; }
  /// This map applied after `first`.
  Remap After(const Remap& first) const;
};

/// A palette-keyed picture: one character per pixel, '.' transparent. All the art is built
/// from these and only turned into colours when written.
class Grid {
 public:
  Grid() = default;
  Grid(int width, int height, char fill = Palette::kTransparent);

  int Width() const { return _width; }
  int Height() const { return _height; }
  char At(int x, int y) const { return _cells[Index(x, y)]; }
  char AtOr(int x, int y, char outside) const { return Contains(x, y) ? At(x, y) : outside; }
  void Set(int x, int y, char key) { _cells[Index(x, y)] = key; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  bool Opaque(int x, int y) const { return Contains(x, y) && At(x, y) != Palette::kTransparent; }
  /// Sets the row `y` from text of exactly Width() characters.
  void SetRow(int y, const std::string& row);

  /// Draws the opaque cells of `src` with their top left at (x, y); clipped.
  void Put(const Grid& src, int x, int y);
  Grid FlippedX() const;
  Grid FlippedY() const;
  /// Rows become columns: the cell (x, y) moves to (y, x).
  Grid Transposed() const;
  Grid Remapped(const Remap& remap) const;
  /// Transparent cells that touch an opaque cell on a side (or also a corner when
  /// `diagonal`) take `key`.
  Grid Outlined(char key, bool diagonal = false) const;
  /// The cells moved by (dx, dy) on a canvas of `width` x `height`.
  Grid Reframed(int width, int height, int dx, int dy) const;
  Grid Cropped(int x, int y, int width, int height) const;
  /// Colours from the palette; unknown keys come out transparent.
  Image ToImage(const Palette& palette) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

  int _width = 0;
  int _height = 0;
  std::string _cells;
};

}  // namespace assetgen
