#include "game/objects/Coin.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CharacterBehavior.hpp"

void Coin::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().GetComponent<CharacterBehavior>()) return;
  ++GameManager::_gotCoin;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayCharacterHitCoin();
  Owner().SetActive(false);
}
