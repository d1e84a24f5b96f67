#include "game/core/GameManager.hpp"

#include "engine/World.hpp"
#include "game/core/UIManager.hpp"

GameManager* GameManager::Of(const engine::World& world) { return world.Single<GameManager>(); }

void GameManager::OnCreate() { GetWorld().MakeSingle(*this); }

void GameManager::OnStart() {
  isGameOver = false;
  _gotCoin = GetWorld().GetSettings().GetInt("Coin");
  _heart = 3;
  blocksBroken = 0;
  if (_uiManager) _uiManager->SetHeart(3);
}
