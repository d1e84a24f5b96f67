/*
 * Adds to the global coin count through the shared pickup touch, which then deactivates the
 * object.
 */
#include "game/objects/Coin.hpp"

#include "game/core/GameManager.hpp"
#include "game/objects/Pickup.hpp"

void Coin::OnTriggerEnter(engine::Collider& other) {
  CollectPickup(
      *this, other, [](CharacterBehavior&) { ++GameManager::_gotCoin; }, &AudioManager::PlayCharacterHitCoin);
}
