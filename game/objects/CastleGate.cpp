#include "game/objects/CastleGate.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CharacterBehavior.hpp"

void CastleGate::OnTriggerEnter(engine::Collider& other) {
  auto* player = other.Owner().GetComponent<CharacterBehavior>();
  if (!player) return;
  GameManager* registry = GameManager::Of(GetWorld());
  const UIManager* hud = registry ? registry->_uiManager : nullptr;
  // A lost level is not cleared as well: the player stays out until the continue brings it back.
  if (hud && hud->IsLost()) return;
  player->FinishLevel();
  if (registry) registry->events.levelCleared.Raise();
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->PlayFinishLevel();
}
