/*
 * Runs the level's ending when a body with a CharacterBehavior enters: the player finishes first,
 * then the HUD and the jingle follow, each skipped if its manager is absent.
 */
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
  player->FinishLevel();
  if (UIManager* hud = GameManager::_uiManager) hud->LevelClear();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayFinishLevel();
}
