/*
 * Gives the player a shield through the shared pickup touch.
 */
#include "game/objects/Star.hpp"

#include "game/objects/Pickup.hpp"

void Star::OnTriggerEnter(engine::Collider& other) {
  CollectPickup(
      *this, other, [](CharacterBehavior& player) { player.GetShield(); }, &AudioManager::PlayHitMushRoom);
}
