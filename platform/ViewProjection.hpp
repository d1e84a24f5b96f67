#pragma once

// The maths between the world and the output: where the camera's view lands in the
// letterbox, how an object's transform shows on screen, and how map tile flips turn into the
// renderer's flips and quarter turns.

#include <optional>

#include "engine/Camera.hpp"
#include "engine/Math.hpp"
#include "platform/Letterbox.hpp"

namespace platform {

/// World units to output pixels for a camera view shown in a letterbox (y up in the world,
/// down on the output).
class ViewProjection {
 public:
  ViewProjection(const engine::Bounds& view, const Letterbox& box);

  engine::Vec2 ToOutput(engine::Vec2 world) const;
  engine::Vec2 ToWorld(engine::Vec2 output) const;
  /// Output pixels per world unit.
  float PixelsPerUnit() const { return _pixelsPerUnit; }

 private:
  engine::Vec2 _viewCenter;
  engine::Vec2 _boxCenter;
  float _pixelsPerUnit;
};

/// How a world matrix shows on screen once projected onto the xy plane: a rotation, then a
/// signed scale along each local axis (negative mirrors). Shear, which only a rotation about
/// x or y under a rotation about z produces, is dropped.
struct ScreenBasis {
  float angle = 0.0f;   ///< degrees clockwise on screen, within (-90, 90]
  float scaleX = 1.0f;  ///< world units per local unit, signed
  float scaleY = 1.0f;

  /// nullopt when the matrix flattens the x axis to nothing (the object is edge-on).
  static std::optional<ScreenBasis> FromMatrix(const engine::Mat4& world);
};

/// The renderer's flips and clockwise quarter turn that show a map tile as its flip flags say
/// (the diagonal flip first, then horizontal, then vertical, as maps store them).
struct TileOrientation {
  float angle = 0.0f;  ///< 0 or 90 degrees clockwise, applied after the flips
  bool flipH = false;
  bool flipV = false;

  static TileOrientation FromFlags(bool flipX, bool flipY, bool flipDiagonal);
};

}  // namespace platform
