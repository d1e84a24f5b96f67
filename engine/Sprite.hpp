#pragma once

#include <string>

#include "engine/Config.hpp"
#include "engine/Math.hpp"

namespace engine {

/// A picture cut from a sheet: the sheet's file name (relative to the assets folder), the
/// rectangle in pixels, and how it sits in the world.
struct Sprite {
  std::string sheet;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = static_cast<float>(kArtPixelsPerUnit);
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle, y up

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  /// Size in world units at scale 1.
  Vec2 WorldSize() const { return Vec2(static_cast<float>(width), static_cast<float>(height)) / pixelsPerUnit; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
