#include "game/core/UIManager.hpp"

#include <algorithm>

#include "engine/World.hpp"
#include "game/core/GameManager.hpp"

void UIManager::OnCreate() { GameManager::_uiManager = this; }

void UIManager::OnDestroy() { GameManager::Unregister(GameManager::_uiManager, this); }

void UIManager::SetHeart(int _heart) { _shownHearts = std::clamp(_heart, 0, 3); }

engine::Routine UIManager::GameOver() {
  co_await engine::WaitSeconds{1.0};
  ShowRetrieve();
}

void UIManager::ShowRetrieve() {
  GetWorld().GetTime().SetTimeScale(0.0f);
  _retrieveShown = true;
}
