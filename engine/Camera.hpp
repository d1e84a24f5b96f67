#pragma once

#include "engine/Component.hpp"
#include "engine/Config.hpp"
#include "engine/Math.hpp"

namespace engine {

/// An orthographic camera looking down -z at its object's position. The view is always the
/// fixed 16:9 logical view, whatever the window, so nothing the simulation sees depends on it.
class Camera final : public Component {
 public:
  /// Half the view's height, world units.
  float orthographicSize = 5.0f;

  float Aspect() const { return kViewAspect; }
  /// The view's size in logical pixels.
  static constexpr int PixelWidth() { return kViewWidth; }
  static constexpr int PixelHeight() { return kViewHeight; }

  /// The world rectangle the camera shows.
  Bounds ViewBounds() const;
  /// The rectangle it would show centred on `center`.
  Bounds ViewBoundsAt(Vec2 center) const;
  /// Logical pixel (0,0 top left) to world, and back.
  Vec2 ViewToWorld(Vec2 pixel) const;
  Vec2 WorldToView(Vec2 world) const;
};

}  // namespace engine
