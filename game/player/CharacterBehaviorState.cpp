/*
 * Ends the current activity; CanJump, Dangling and JustStartedJumping stay unchanged too.
 */
#include "game/player/CharacterBehaviorState.hpp"

void CharacterBehaviorState::Initialize() {
  motion = Motion::OnFoot;
  Running = Crouching = LookingUp = Diving = InButtonActivatedZone = false;
  ButtonActivatedZone.Reset();
}
