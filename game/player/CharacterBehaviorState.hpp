#pragma once

// What the player character is doing right now: the activity flags its frame work keeps.

#include <cstdint>

#include "engine/GameObject.hpp"

class ButtonActivated;

/// A plain record made by the character at creation; others read it (the input layer, the
/// bounds, the damage sources). Flags no component of the game sets stay false.
struct CharacterBehaviorState {
  /// False while a low ceiling holds a crouch down (no jump then), or after a press with no
  /// jumps left.
  bool CanJump = false;
  bool CanShoot = false;
  bool CanMelee = false;
  bool CanDash = false;
  bool CanMoveFreely = false;
  bool CanJetpack = false;
  /// Jumps left before landing again; negative after extra jumps of "anywhere, any number".
  std::int32_t NumberOfJumpsLeft = 0;
  bool Dashing = false;
  bool Running = false;
  bool Crouching = false;
  bool CrouchingPreviously = false;
  bool LookingUp = false;
  bool WallClinging = false;
  bool Jetpacking = false;
  bool Diving = false;
  bool Firing = false;
  bool FiringStop = false;
  bool MeleeAttacking = false;
  bool LadderColliding = false;
  bool Gripping = false;
  /// Standing at a ledge: the probe ahead of the feet found no ground.
  bool Dangling = false;
  bool LadderTopColliding = false;
  bool LadderClimbing = false;
  float LadderClimbingSpeed = 0.0f;
  std::int32_t FiringDirection = 0;
  bool IsDead = false;
  float JetpackFuelDurationLeft = 0.0f;
  bool InButtonActivatedZone = false;
  /// The zone the character stands in, if any.
  engine::Ref<ButtonActivated> ButtonActivatedZone;
  bool JustStartedJumping = false;
  bool Jumping = false;
  bool DoubleJumping = false;

  /// The abilities on, the activities off; the jump, death and fuel fields keep their values.
  void Initialize();
  /// Start of each frame's decisions: shooting allowed again, the jump start forgotten.
  void UpdateReset();
};
