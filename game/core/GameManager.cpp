/*
 * Registers itself with its world at creation, so that Of finds it, and at start resets the
 * level's counters, announcing the hearts.
 */
#include "game/core/GameManager.hpp"

#include "engine/World.hpp"

GameManager* GameManager::Of(const engine::World& world) { return world.Single<GameManager>(); }

void GameManager::OnCreate() { GetWorld().MakeSingle(*this); }

void GameManager::OnStart() {
  isGameOver = false;
  _gotCoin = GetWorld().GetSettings().GetInt("Coin");
  blocksBroken = 0;
  SetHearts(3);
}

void GameManager::SetHearts(int hearts) {
  _heart = hearts;
  events.heartsChanged.Raise(_heart);
}
