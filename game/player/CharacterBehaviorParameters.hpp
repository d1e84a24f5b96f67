#pragma once

// The player character's tunables: its own record, or the one of the behaviour volume it is in.

#include <cstdint>

#include "engine/Math.hpp"

/// A plain record; a fresh one holds the defaults below. Distances in world units, times in
/// seconds of game time, speeds in units per second.
struct CharacterBehaviorParameters {
  /// Where a jump may start.
  enum class JumpBehavior : std::int32_t {
    CanJumpOnGround = 0,
    CanJumpAnywhere = 1,
    CantJump = 2,
    CanJumpAnywhereAnyNumberOfTimes = 3,
  };

  /// The horizontal speed approaches the target speed instead of jumping to it.
  bool SmoothMovement = true;
  /// Publish the state to the animator every frame.
  bool UseDefaultMotiva = true;
  /// Height of a jump's apex.
  float JumpHeight = 3.025f;
  /// A jump cannot be cut short before this.
  float JumpMinimumAirTime = 0.1f;
  /// Jumps available before landing again.
  std::int32_t NumberOfJumps = 3;
  JumpBehavior JumpRestrictions = JumpBehavior::CanJumpOnGround;
  /// Releasing jump early cuts the rise.
  bool JumpIsProportionalToThePressTime = true;
  /// A jump pressed in the air this long before landing jumps on landing; 0 forgets it.
  float JumpBufferTime = 0.0f;
  /// This long after leaving the ground without a jump, a jump still counts as from the ground.
  float LedgeGraceTime = 0.0f;
  /// The horizontal speed in force (rewritten by walk, run and crouch).
  float MovementSpeed = 8.0f;
  float CrouchSpeed = 4.0f;
  float WalkSpeed = 8.0f;
  float RunSpeed = 16.0f;
  /// x: horizontal push away from the wall; y: wall-jump height.
  engine::Vec2 WallJumpForce{3.0f, -3.0f};
  /// The controller's fall slow factor while clinging.
  float WallClingingSlowFactor = 0.6f;
  /// Ledge probe origin relative to the character, for facing right.
  engine::Vec3 DanglingRaycastOrigin{0.7f, -0.25f, 0.0f};
  float DanglingRaycastLength = 2.0f;
  std::int32_t MaxHealth = 100;
};
