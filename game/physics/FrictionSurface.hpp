#pragma once

/// Ground with a friction of its own (the surface zone, SurfaceModifier): a controller standing on
/// it takes that friction (RaycastController::Friction).
class FrictionSurface {
 public:
  virtual ~FrictionSurface() = default;
  virtual float SurfaceFriction() const = 0;
};
