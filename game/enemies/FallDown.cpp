#include "game/enemies/FallDown.hpp"

#include "engine/GameObject.hpp"

void FallDown::Move(float dt) {
  if (!_isFalled) return;
  engine::Transform& transform = GetTransform();
  // Along its own down axis: a body turned over by a knock-out is carried up by this, and its
  // controller's gravity, which no ground stops any more, soon takes it down all the same.
  _currentSpeed = transform.Rotation() * engine::Vec3(0.0f, -speedFall, 0.0f);
  transform.Translate(_currentSpeed * dt);
  if (transform.Position().y < _levelBottom.Y(GetWorld())) Owner().SetActive(false);
}
