/*
 * Converts between world units and logical pixels through the camera's view rectangle, flipping y
 * because pixels count downwards.
 */
#include "engine/Camera.hpp"

#include "engine/Transform.hpp"

namespace engine {

Bounds Camera::ViewBounds() const { return ViewBoundsAt(Vec2(GetTransform().Position())); }

Bounds Camera::ViewBoundsAt(Vec2 center) const {
  const Vec2 half(orthographicSize * Aspect(), orthographicSize);
  return {center - half, center + half};
}

Vec2 Camera::ViewToWorld(Vec2 pixel) const {
  const Bounds b = ViewBounds();
  // Pixel y 0 gives b.max.y, the top edge; kViewHeight gives b.min.y.
  return {b.min.x + pixel.x / kViewWidth * b.Size().x, b.max.y - pixel.y / kViewHeight * b.Size().y};
}

Vec2 Camera::WorldToView(Vec2 world) const {
  const Bounds b = ViewBounds();
  return {(world.x - b.min.x) / b.Size().x * kViewWidth, (b.max.y - world.y) / b.Size().y * kViewHeight};
}

}  // namespace engine
