/*
 * Casts a physics ray and, on request, first draws it as a debug line.
 */
#include "game/core/HvDebug.hpp"

#include "engine/World.hpp"

engine::RaycastHit HvDebug::RayCast(engine::World& world, engine::Vec2 rayOriginPoint, engine::Vec2 rayDirection,
                                    float rayDistance, engine::LayerMask mask, engine::Color color, bool drawGizmo) {
  if (drawGizmo) {
    // The direction is not normalised here; the line is `rayDistance` long when its length is 1.
    world.GetDebugDraw().DrawLine(rayOriginPoint, rayOriginPoint + rayDirection * rayDistance, color);
  }
  return world.GetPhysics().RayCast(rayOriginPoint, rayDirection, rayDistance, mask);
}
