#include "platform/ViewProjection.hpp"

#include <cmath>

namespace platform {

ViewProjection::ViewProjection(const engine::Bounds& view, const Letterbox& box)
    : _viewCenter(view.Center()),
      _boxCenter(static_cast<float>(box.x) + 0.5f * static_cast<float>(box.width),
                 static_cast<float>(box.y) + 0.5f * static_cast<float>(box.height)),
      _pixelsPerUnit(view.Size().y > 0.0f ? static_cast<float>(box.height) / view.Size().y : 0.0f) {}

engine::Vec2 ViewProjection::ToOutput(engine::Vec2 world) const {
  const engine::Vec2 d = (world - _viewCenter) * _pixelsPerUnit;
  return {_boxCenter.x + d.x, _boxCenter.y - d.y};
}

engine::Vec2 ViewProjection::ToWorld(engine::Vec2 output) const {
  const engine::Vec2 d = output - _boxCenter;
  return _viewCenter + engine::Vec2(d.x, -d.y) / _pixelsPerUnit;
}

std::optional<ScreenBasis> ScreenBasis::FromMatrix(const engine::Mat4& world) {
  const engine::Vec2 xAxis(world[0][0], world[0][1]);
  const engine::Vec2 yAxis(world[1][0], world[1][1]);
  float length = glm::length(xAxis);
  if (!(length > 1e-6f)) return std::nullopt;
  float radians = std::atan2(xAxis.y, xAxis.x);
  // A mirrored x axis reads as a flip rather than half a turn, so that plain mirrored sprites
  // keep the renderer's unrotated path. (A quarter turn's rounding error is not a mirror.)
  if (xAxis.x < -1e-5f * length) {
    radians -= std::copysign(glm::pi<float>(), radians);
    length = -length;
  }
  const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
  // The world turns counter-clockwise with y up; the screen's angles run clockwise, y down.
  return ScreenBasis{-glm::degrees(radians), length, determinant / length};
}

TileOrientation TileOrientation::FromFlags(bool flipX, bool flipY, bool flipDiagonal) {
  if (!flipDiagonal) return {0.0f, flipX, flipY};
  // The diagonal flip is a quarter turn clockwise after a vertical flip; a horizontal or
  // vertical flip that follows the turn is the other flip before it.
  return {90.0f, flipY, !flipX};
}

}  // namespace platform
