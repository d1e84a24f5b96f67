#pragma once

#include "engine/Math.hpp"
#include "engine/Physics.hpp"

namespace engine {
class World;
}

/// Ray casts that can draw themselves in the development view.
class HvDebug final {
 public:
  HvDebug() = delete;

  /// The first hit of a ray from `rayOriginPoint` along `rayDirection` over `rayDistance` world
  /// units against the layers of `mask`; a hit without a collider when nothing is met. With
  /// `drawGizmo`, the ray is first drawn as a debug line of `color`; drawing never changes play.
  static engine::RaycastHit RayCast(engine::World& world, engine::Vec2 rayOriginPoint, engine::Vec2 rayDirection,
                                    float rayDistance, engine::LayerMask mask, engine::Color color, bool drawGizmo);
};
