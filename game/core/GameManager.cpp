/*
 * Resets the level's shared counters at its start and shows the hearts if a UI manager is
 * registered.
 */
#include "game/core/GameManager.hpp"

#include "engine/World.hpp"
#include "game/core/UIManager.hpp"

void GameManager::OnStart() {
  isGameOver = false;
  _gotCoin = GetWorld().GetSettings().GetInt("Coin");
  _heart = 3;
  blocksBroken = 0;
  if (_uiManager) _uiManager->SetHeart(3);
}
