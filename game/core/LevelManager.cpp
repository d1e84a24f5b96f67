#include "game/core/LevelManager.hpp"

#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/BackgroundManager.hpp"
#include "game/menu/SoundSwitch.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"

namespace {
constexpr double kDeathPause = 2.0;             // seconds of game time between death and respawn
constexpr float kRespawnViewLeftMargin = 2.4f;  // the view's left edge this far left of the checkpoint
}  // namespace

void LevelManager::OnCreate() {
  if (engine::GameObject* player = GetWorld().FindWithTag("Player")) {
    _player = player->GetComponent<CharacterBehavior>();
  }
  _instance = this;
  GetWorld().GetTime().SetTargetFrameRate(60);
  GetWorld().GetTime().SetTimeScale(1.0f);
}

void LevelManager::OnDestroy() { GameManager::Unregister(_instance, this); }

void LevelManager::KillPlayer() {
  if (_dying) return;
  StartRoutine(KillPlayerCo());
}

engine::Routine LevelManager::KillPlayerCo() {
  _dying = true;
  const int death = ++_deaths;
  --GameManager::_heart;
  if (GameManager::_uiManager) GameManager::_uiManager->SetHeart(GameManager::_heart);
  if (CharacterBehavior* player = GetWorld().Resolve(_player)) player->Kill();
  if (GameManager::_camera) GameManager::_camera->FollowsPlayer = false;
  co_await engine::WaitSeconds{kDeathPause};
  // A continue taken meanwhile (the time ran out while the player was dying) brought the player
  // back already, and another death may be under way since.
  if (!_dying || death != _deaths) co_return;
  if (GameManager::_heart <= 0) {
    UIManager* hud = GameManager::_uiManager;
    if (hud && hud->BeginGameOver()) StartRoutine(hud->GameOver());
  } else {
    SpawnPlayer();
  }
}

void LevelManager::SpawnPlayer() {
  _dying = false;
  CameraController* camera = GameManager::_camera;
  if (camera) camera->FollowsPlayer = true;
  ResumeMusic(GetWorld().GetSettings());
  if (camera) {
    const engine::Vec3 at = camera->GetTransform().Position();
    const float x = currentCheckPoint.x + 0.5f * camera->CameraBounds.Size().x - kRespawnViewLeftMargin;
    camera->JumpCamera({x, at.y, at.z});
  }
  if (CharacterBehavior* player = GetWorld().Resolve(_player)) {
    player->RespawnAt(currentCheckPoint);
    player->RevertToNormal();
  }
  if (GameManager::_background) GameManager::_background->RevertBackground();
}
