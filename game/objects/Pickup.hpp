#pragma once

// What the pickups share: the coin, the star and the flower have the same two settings, and every
// pickup (the mushroom too) the same touch.

#include <cstdint>
#include <string>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CharacterBehavior.hpp"

/// The coin, the star and the flower; each hears the player's touch.
class Pickup : public engine::Component {
 public:
  /// Template settings that no behaviour reads.
  std::string Effect;
  std::int32_t PointsToAdd = 10;
};

/// The touch every pickup shares: only the player collects (the body entering has a
/// CharacterBehavior); then `effect(player)`, the audio manager's `sound`, and the pickup's object
/// is deactivated for the rest of the level.
template <class Gain>
void CollectPickup(engine::Component& pickup, engine::Collider& other, Gain effect, void (AudioManager::*sound)()) {
  CharacterBehavior* player = other.Owner().GetComponent<CharacterBehavior>();
  if (!player) return;
  effect(*player);
  if (AudioManager* audio = AudioManager::Instance(pickup.GetWorld())) (audio->*sound)();
  pickup.Owner().SetActive(false);
}
