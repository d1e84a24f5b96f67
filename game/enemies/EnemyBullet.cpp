#include "game/enemies/EnemyBullet.hpp"

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/CharacterBehavior.hpp"

void EnemyBullet::OnFrame() {
  engine::Transform& transform = GetTransform();
  // Scaled frame time, counted in frames of 1/60 s: the pace of the 60 frames a second the game
  // runs at, and nothing at all at time scale 0.
  const float frames = GetWorld().GetTime().DeltaTime() * kFramesPerSecond;
  // Its own axes include a mirroring: a shot mirrored by a thrower that turned round flies back.
  engine::Vec3 direction = _direction;
  if (transform.LossyScale().x < 0.0f) direction.x = -direction.x;
  transform.Translate(transform.Rotation() * (direction * (_speed * frames)));

  const CameraController* camera = GameManager::Entry(GetWorld(), &GameManager::_camera);
  if (!camera) return;
  const engine::Vec3 offset = transform.Position() - camera->GetTransform().Position();
  if (std::abs(offset.y) > kAreaHalfHeight || std::abs(offset.x) > kAreaHalfWidth) {
    GetWorld().Destroy(Owner());
  }
}

void EnemyBullet::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().GetComponent<CharacterBehavior>()) GetWorld().Destroy(Owner());
}
