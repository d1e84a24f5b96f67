/*
 * Gives the player the flower's power through the shared pickup touch.
 */
#include "game/objects/Flower.hpp"

#include "game/objects/Pickup.hpp"

void Flower::OnTriggerEnter(engine::Collider& other) {
  CollectPickup(
      *this, other, [](CharacterBehavior& player) { player.GetFlower(); }, &AudioManager::PlayHitMushRoom);
}
