#include "game/player/CameraController.hpp"

#include "engine/Camera.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"

namespace {
constexpr float kViewBoxHeight = 43.0f;  // world units; tall enough for any jump
}

void CameraController::OnCreate() {
  GameManager::_camera = this;
  float width = 0.0f;
  if (engine::GameObject* main = GetWorld().FindWithTag("MainCamera")) {
    if (const auto* camera = main->GetComponent<engine::Camera>()) width = 2.0f * camera->Aspect() * camera->orthographicSize;
  }
  CameraBounds = engine::Bounds::FromCenter(engine::Vec2(GetTransform().Position()), {0.5f * width, 0.5f * kViewBoxHeight});
  _instance = this;
}

void CameraController::OnStart() { FollowsPlayer = true; }

void CameraController::OnDestroy() {
  GameManager::Unregister(GameManager::_camera, this);
  GameManager::Unregister(_instance, this);
}

void CameraController::JumpCamera(engine::Vec3 _tartgetPos) { GetTransform().SetPosition(_tartgetPos); }
