/*
 * Puts the character's shared flag record back to known values, in full through Initialize and in
 * part through UpdateReset.
 */
#include "game/player/CharacterBehaviorState.hpp"

void CharacterBehaviorState::Initialize() {
  CanShoot = CanMelee = CanDash = CanMoveFreely = CanJetpack = true;
  Dashing = Running = Crouching = CrouchingPreviously = LookingUp = WallClinging = false;
  Jetpacking = Diving = Firing = FiringStop = MeleeAttacking = false;
  LadderColliding = LadderTopColliding = LadderClimbing = InButtonActivatedZone = false;
  LadderClimbingSpeed = 0.0f;
  FiringDirection = 3;
  ButtonActivatedZone.Reset();
}

void CharacterBehaviorState::UpdateReset() {
  CanShoot = true;
  JustStartedJumping = false;
  // FiringStop outlasts this reset while Firing is still set.
  if (!Firing) FiringStop = false;
}
