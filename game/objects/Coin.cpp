/*
 * Runs the shared pickup touch with a gain of one on the registry's count; without a registry the
 * coin still vanishes.
 */
#include "game/objects/Coin.hpp"

#include "game/core/GameManager.hpp"
#include "game/objects/Pickup.hpp"

void Coin::OnTriggerEnter(engine::Collider& other) {
  CollectPickup(
      *this, other,
      [this](CharacterBehavior&) {
        if (GameManager* registry = GameManager::Of(GetWorld())) ++registry->_gotCoin;
      },
      &AudioManager::PlayCharacterHitCoin);
}
