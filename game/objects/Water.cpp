/*
 * Saves the player's jump count on entry and restores it, one higher, on exit, where it also
 * pushes the player up. Both ends spawn the splash.
 */
#include "game/objects/Water.hpp"

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/physics/WicketController.hpp"
#include "game/player/CharacterBehavior.hpp"

namespace {

CharacterBehavior* Swimmer(const engine::Collider& other) {
  auto* player = other.Owner().GetComponent<CharacterBehavior>();
  // The controller is required because leaving the water pushes the player through it.
  return player && player->Controller() ? player : nullptr;
}

}  // namespace

void Water::OnTriggerEnter(engine::Collider& other) {
  CharacterBehavior* player = Swimmer(other);
  if (!player) return;
  _numberOfJumpsSaved = player->BehaviorState.NumberOfJumpsLeft + 1;
  Splash(player->GetTransform().Position());
}

void Water::OnTriggerExit(engine::Collider& other) {
  CharacterBehavior* player = Swimmer(other);
  if (!player) return;
  // Overwrites whatever the count became in the water: entering with 1 left saves 2, and leaving
  // gives 2 however many jumps were used meanwhile.
  player->BehaviorState.NumberOfJumpsLeft = _numberOfJumpsSaved;
  Splash(player->GetTransform().Position());
  player->Controller()->SetVerticalForce(std::abs(WaterExitForce));
}

void Water::Splash(engine::Vec3 splashPosition) {
  if (WaterEntryEffect.empty()) return;
  GetWorld().Spawn(WaterEntryEffect, splashPosition);
}
