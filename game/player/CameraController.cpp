/*
 * Scrolls the level view after the player and holds it at the level's stops. Creation measures the
 * view box and subscribes to two level events: the built level is kept as the source of the stops
 * and pipe ends, and a change of area makes the camera jump. Each physics step tests the stops
 * first and only then eases towards the player, so FollowsPlayer is the switch that the steps, the
 * jumps and the start share.
 */
#include "game/player/CameraController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"

namespace {

// After a pipe the view's left edge sits this far left of where the player comes out.
constexpr float kPipeViewLeftMargin = 3.8f;

// The camera whose view the box matches: the one tagged "MainCamera", else the one on this object.
const engine::Camera* MainCamera(const engine::Component& self) {
  if (const engine::GameObject* main = self.GetWorld().FindWithTag("MainCamera")) {
    if (const auto* camera = main->GetComponent<engine::Camera>()) return camera;
  }
  return self.Owner().GetComponent<engine::Camera>();
}

}  // namespace

void CameraController::OnCreate() {
  GameManager::Register(GetWorld(), &GameManager::_camera, *this);
  if (GameManager* registry = GameManager::Of(GetWorld())) {
    registry->events.levelBuilt.Listen(*this, &CameraController::KeepLevel);
    registry->events.playerChangedArea.Listen(*this, &CameraController::JumpToArea);
  }
  const engine::Camera* camera = MainCamera(*this);
  // orthographicSize is half the view's height, hence the 2: a size of 7 at aspect 2 gives a width
  // of 28. Without a camera the width is 0, and the stops are then measured from the camera's
  // centre.
  const float width = camera ? 2.0f * camera->Aspect() * camera->orthographicSize : 0.0f;
  if (auto* box = Owner().GetComponent<engine::BoxCollider>()) {
    box->SetSize({width, kViewBoxHeight});
    CameraBounds = box->WorldBounds();
    // Only the box is wanted: switched off, the collider costs no contacts with everything in view.
    box->SetEnabled(false);
  } else {
    CameraBounds =
        engine::Bounds::FromCenter(engine::Vec2(GetTransform().Position()), {0.5f * width, 0.5f * kViewBoxHeight});
  }
}

void CameraController::OnStart() {
  if (const engine::GameObject* player = GetWorld().FindWithTag("Player")) {
    _target = player->Id();
    // Keeps the depth gap found at the start, so that following the player's position does not
    // pull the camera into the player's plane.
    _offsetZ = GetTransform().Position().z - player->GetTransform().Position().z;
  }
  FollowsPlayer = true;
}

bool CameraController::ReachedStop(float x) const {
  // The camera's x plus half the box's width is the view's right edge. With a view 28 wide, a stop
  // at 200 is reached from camera x 186 on.
  return x > 0.0f && GetTransform().Position().x >= x - CameraBounds.Extents().x;
}

void CameraController::OnPhysicsStep() {
  // Tested even while not following, so that if FollowsPlayer is switched on again past a stop, it
  // goes off before the camera moves.
  if (ReachedStop(_level.exitPosition.x)) FollowsPlayer = false;
  if (ReachedStop(_level.firstEnemyObstacle.x)) FollowsPlayer = false;
  if (!FollowsPlayer) return;
  const engine::GameObject* target = GetWorld().Resolve(_target);
  if (!target) return;
  engine::Vec3 goal = target->GetTransform().Position();
  goal.z += _offsetZ;
  const engine::Vec3 at = GetTransform().Position();
  // The camera never moves left by following: a player behind its centre leaves it where it is.
  if (goal.x < at.x) return;
  // The ease runs on all three axes, but the old y is put back below, so the player's jumps do not
  // move the view.
  const engine::Vec3 smoothed = SmoothDamp(at, goal, _currentVelocity, CameraSpeed, GetWorld().GetTime().DeltaTime());
  GetTransform().SetPosition({smoothed.x, at.y, smoothed.z});
}

void CameraController::OnDestroy() { GameManager::Unregister(GetWorld(), &GameManager::_camera, *this); }

void CameraController::JumpCamera(engine::Vec3 _tartgetPos) { GetTransform().SetPosition(_tartgetPos); }

void CameraController::JumpToArea(bool bonusArea) {
  const float width = CameraBounds.Size().x;
  const engine::Vec3 view = GetTransform().Position();
  const float arrival = bonusArea ? _level.fallPosition.x : _level.spawnPosition.x;
  // Half a width turns the wanted left edge into a centre: arriving at 100 with a view 28 wide
  // puts the camera at 110.2 and its left edge at 96.2.
  JumpCamera({arrival + width * 0.5f - kPipeViewLeftMargin, view.y, view.z});
  // A bonus area narrower than the view stays put.
  FollowsPlayer = !bonusArea || std::abs(_level.spawnPosition.x - _level.fallPosition.x) >= width;
}

void CameraController::StandOver(float floorTop) {
  const engine::Vec3 at = GetTransform().Position();
  const float y = floorTop + HeightAboveTheFloor;
  // The box moves by the same y - at.y as the camera, so the gap between them is kept; this needs
  // the camera's old height, read before SetPosition.
  CameraBounds =
      engine::Bounds::FromCenter({CameraBounds.Center().x, CameraBounds.Center().y + y - at.y}, CameraBounds.Extents());
  GetTransform().SetPosition({at.x, y, at.z});
}

engine::Vec3 CameraController::SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity,
                                          float smoothTime, float deltaTime) {
  const float s = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / s;
  const float x = omega * deltaTime;
  const float ease = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 offset = current - goal;
  const engine::Vec3 t = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * t) * ease;
  engine::Vec3 out = goal + (offset + t) * ease;
  // A positive dot product means the result lies beyond the goal as seen from the start. Clearing
  // the velocity keeps the next step from carrying on past it.
  if (glm::dot(goal - current, out - goal) > 0.0f) {
    out = goal;
    velocity = engine::Vec3(0.0f);
  }
  return out;
}
