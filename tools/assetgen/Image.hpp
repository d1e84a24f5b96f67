#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

/// One 8-bit straight-alpha colour.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

/// A true-colour picture, row by row from the top left.
class Image {
 public:
  Image() = default;
  /// A width x height picture filled with `fill` (transparent by default).
  Image(int width, int height, Rgba fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<Rgba>& Pixels() const { return _pixels; }
  Rgba At(int x, int y) const { return _pixels[Index(x, y)]; }
  void Set(int x, int y, Rgba c) { _pixels[Index(x, y)] = c; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  /// Draws `src` with its top left at (x, y), alpha over; parts outside are clipped.
  void Blit(const Image& src, int x, int y);
  /// Each pixel becomes a factor x factor block.
  Image Scaled(int factor) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

  int _width = 0;
  int _height = 0;
  std::vector<Rgba> _pixels;
};

}  // namespace assetgen
