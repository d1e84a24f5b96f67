/*
 * Carries the player through death and return. A playerDied event starts a routine that takes a
 * heart, kills the player and stops the camera, then after a pause either respawns the player at
 * the checkpoint or starts the HUD's game over. A granted continue, or a level built with an
 * asked-for start, goes straight to SpawnPlayer. The registry must exist before this component is
 * created, since the listening is set up there.
 */
#include "game/core/LevelManager.hpp"

#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/BackgroundManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"

namespace {
constexpr double kDeathPause = 2.0;             // seconds of game time between death and respawn
constexpr float kRespawnViewLeftMargin = 2.4f;  // the view's left edge this far left of the checkpoint
}  // namespace

LevelManager* LevelManager::Instance(const engine::World& world) { return world.Single<LevelManager>(); }

void LevelManager::OnCreate() {
  if (engine::GameObject* player = GetWorld().FindWithTag("Player")) {
    _player = player->GetComponent<CharacterBehavior>();
  }
  GetWorld().MakeSingle(*this);
  GetWorld().GetTime().SetTargetFrameRate(60);
  GetWorld().GetTime().SetTimeScale(1.0f);
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.playerDied.Listen(*this, &LevelManager::KillPlayer);
    registry->events.continueGranted.Listen(*this, &LevelManager::SpawnPlayer);
    registry->events.levelBuilt.Listen(*this, &LevelManager::OnLevelBuilt);
  }
}

void LevelManager::OnLevelBuilt(const LevelBuilt& built) {
  // Set before the spawn, which reads it.
  currentCheckPoint = built.start;
  if (built.startAskedFor) SpawnPlayer();
}

void LevelManager::KillPlayer() {
  // Further deaths reported while one is under way cost no extra heart.
  if (_dying) return;
  StartRoutine(KillPlayerCo());
}

engine::Routine LevelManager::KillPlayerCo() {
  _dying = true;
  // Numbers this death for the check after the pause. If a continue ends death 1 and death 2
  // begins before routine 1 wakes, _dying is true again, but 1 differs from 2, so routine 1 stops.
  const int death = ++_deaths;
  GameManager* registry = GameManager::Of(GetWorld());
  if (registry) registry->SetHearts(registry->_heart - 1);
  if (CharacterBehavior* player = GetWorld().Resolve(_player)) player->Kill();
  if (registry && registry->_camera) registry->_camera->FollowsPlayer = false;
  co_await engine::WaitSeconds{kDeathPause};
  // A continue taken meanwhile (the time ran out while the player was dying) brought the player
  // back already, and another death may be under way since.
  if (!_dying || death != _deaths) co_return;
  // Looked up afresh, as the pointer from before the pause may be stale.
  registry = GameManager::Of(GetWorld());
  // From 3 hearts, the first two deaths respawn and the third reaches 0.
  if (registry && registry->_heart <= 0) {
    UIManager* hud = registry->_uiManager;
    if (hud && hud->BeginGameOver()) StartRoutine(hud->GameOver());
  } else {
    SpawnPlayer();
  }
}

void LevelManager::SpawnPlayer() {
  _dying = false;
  GameManager* registry = GameManager::Of(GetWorld());
  CameraController* camera = registry ? registry->_camera : nullptr;
  if (camera) camera->FollowsPlayer = true;
  if (AudioManager* audio = AudioManager::Instance(GetWorld())) audio->ResumeMusic();
  if (camera) {
    const engine::Vec3 at = camera->GetTransform().Position();
    // Half the view's width turns a left edge into a centre: with the checkpoint at 10 and a view
    // 16 wide, x is 15.6 and the left edge 7.6.
    const float x = currentCheckPoint.x + 0.5f * camera->CameraBounds.Size().x - kRespawnViewLeftMargin;
    camera->JumpCamera({x, at.y, at.z});
  }
  if (CharacterBehavior* player = GetWorld().Resolve(_player)) {
    player->RespawnAt(currentCheckPoint);
    player->RevertToNormal();
  }
  if (registry && registry->_background) registry->_background->RevertBackground();
}
