#include "game/objects/Flower.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CharacterBehavior.hpp"

void Flower::OnTriggerEnter(engine::Collider& other) {
  CharacterBehavior* player = other.Owner().GetComponent<CharacterBehavior>();
  if (!player) return;
  player->GetFlower();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHitMushRoom();
  Owner().SetActive(false);
}
