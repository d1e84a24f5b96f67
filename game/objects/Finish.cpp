/*
 * Answers the player's touch by releasing the camera and sliding the flag in a routine. The start
 * fixes where the slide ends, and a new touch replaces the running slide, so two routines never
 * pull at the flag.
 */
#include "game/objects/Finish.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"

void Finish::OnStart() {
  if (engine::GameObject* flag = GetWorld().Resolve(flagObj)) {
    _flagFoot = flag->GetTransform().Position() - engine::Vec3(0.0f, kFlagDrop, 0.0f);
  }
}

void Finish::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().GetComponent<CharacterBehavior>()) return;
  if (CameraController* camera = GameManager::Entry(GetWorld(), &GameManager::_camera)) camera->FollowsPlayer = false;
  engine::GameObject* flag = GetWorld().Resolve(flagObj);
  if (!flag) return;
  // A touch during the slide starts it again from where the flag is.
  StopRoutine(_slide);
  _slide = StartRoutine(MoveFlag(flag->GetTransform().Position(), _flagFoot, kFlagTime));
}

engine::Routine Finish::MoveFlag(engine::Vec3 startPos, engine::Vec3 endPos, float time) {
  float i = 0.0f;
  // Progress is a fraction of the way: with time 1 and frames of 0.25 s, i runs 0.25, 0.5, 0.75,
  // 1; the clamp stops a long last frame from overshooting.
  const float rate = 1.0f / time;
  do {
    i += GetWorld().GetTime().DeltaTime() * rate;
    if (engine::GameObject* flag = GetWorld().Resolve(flagObj)) {
      flag->GetTransform().SetPosition(startPos + (endPos - startPos) * std::clamp(i, 0.0f, 1.0f));
    }
    co_await engine::NextFrame{};
  } while (i < 1.0f);
}
