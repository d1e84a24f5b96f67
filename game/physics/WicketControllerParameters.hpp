#pragma once

// The tunables of a raycast controller.

#include "engine/Math.hpp"

/// A plain record; a fresh one holds the defaults below. A body's own record is set up with its
/// template; a volume's record (WicketControllerPhysicsVolume2D) overrides it while the body is
/// inside, and is shared by every body in that volume.
struct WicketControllerParameters {
  /// Per-axis limit of the speed, units per second, applied at the end of each step (not while
  /// riding a moving platform).
  engine::Vec2 MaxVelocity{200.0f, 200.0f};
  /// Degrees: a side-ray surface steeper than this stops horizontal motion.
  float MaximumSlopeAngle = 45.0f;
  /// Vertical acceleration, units per second squared; negative pulls down.
  float Gravity = -15.0f;
  /// Horizontal smoothing factors the player uses on the ground and in the air.
  float SpeedAccelerationOnGround = 20.0f;
  float SpeedAccelerationInAir = 5.0f;
  /// Carried in the record; the controller does not consult it.
  bool Physics2DInteraction = true;
  /// Speed, units per second, given to loose physics bodies the controller walks into.
  float Physics2DPushForce = 2.0f;
  /// Draw every cast ray as a debug line (development view only).
  bool DrawRaycastsGizmos = true;
};
