#include "game/player/PlayerPipes.hpp"

#include <algorithm>

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/WicketController.hpp"

namespace {

// A pipe slides the body this far down over kSlideSeconds.
constexpr float kSlideDepth = 10.0f;
constexpr float kSlideSeconds = 2.0f;
// The way out of a bonus area drops the player from this height above the level's marker.
constexpr float kExitDropHeight = 5.0f;
constexpr int kSortBehindPipe = -1;
constexpr int kSortInFront = 1;

}  // namespace

void PlayerPipes::AtMarker(const HiddenObject& marker, float x) {
  _body.posXGoThrough = x;
  _body.canGoThrough = true;
  _hiddenType = marker.currentType;
}

void PlayerPipes::GoEnter() {
  if (!_body.canGoThrough) return;
  if (AudioManager* audio = AudioManager::Instance(_self.GetWorld())) audio->PlayCharacterGoDown();
  const engine::Vec3 at = _self.GetTransform().Position();
  const float x = _body.posXGoThrough;
  _self.StartRoutine(GoThroughIE({x, at.y, at.z}, {x, at.y - kSlideDepth, at.z}, kSlideSeconds));
}

engine::Routine PlayerPipes::GoThroughIE(engine::Vec3 startPos, engine::Vec3 endPos, float time) {
  ++_slidesUnderWay;
  _body.goThrough = true;
  if (auto* renderer = _self.Owner().GetComponentInChildren<engine::SpriteRenderer>()) {
    renderer->sortingOrder = kSortBehindPipe;
  }
  for (float i = 0.0f; i < 1.0f;) {
    i += time > 0.0f ? _self.GetWorld().GetTime().DeltaTime() / time : 1.0f;
    _self.GetTransform().SetPosition(startPos + (endPos - startPos) * std::clamp(i, 0.0f, 1.0f));
    // The controller's steps go on meanwhile; without this the body would gather two seconds
    // of fall speed and arrive in the other area at it.
    if (_body.controller) _body.controller->SetForce({0.0f, 0.0f});
    co_await engine::NextFrame{};
  }
  // A second slide started meanwhile keeps the frame work suspended until it ends too.
  _body.goThrough = --_slidesUnderWay > 0;
  Fall();
}

void PlayerPipes::Fall() {
  if (auto* renderer = _self.Owner().GetComponentInChildren<engine::SpriteRenderer>()) {
    renderer->sortingOrder = kSortInFront;
  }
  if (!_body.level) return;
  const bool bonusArea = _hiddenType == HiddenObject::TYPE::ENTER;
  // The bonus area's song, and back out the level's own.
  PlayLevelMusic(AudioManager::Instance(_self.GetWorld()), bonusArea ? LevelMusic::Bonus : _body.level->music);
  _self.GetTransform().SetPosition(bonusArea ? _body.level->fallPosition
                                             : _body.level->spawnPosition + engine::Vec3(0.0f, kExitDropHeight, 0.0f));
  // The background and the camera follow into the other area.
  if (GameManager* registry = GameManager::Of(_self.GetWorld())) registry->events.playerChangedArea.Raise(bonusArea);
}
